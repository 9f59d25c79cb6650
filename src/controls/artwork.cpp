#include "controls/artwork.h"

#include "controls/pictureiconengine.h"

// The resources live in a static library, whose registration the linker
// would drop unless something asks for it.
static void LoadArtwork()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(assets);
        Q_INIT_RESOURCE(pixels);
        return true;
    }();
    Q_UNUSED(loaded);
}

namespace {

QString ResourcePath(const QString &name)
{
    LoadArtwork();
    return QStringLiteral(":/") + name;
}

QString GlyphName(TButtonGlyph glyph)
{
    switch (glyph) {
    case TButtonGlyph::Ok:
        return QStringLiteral("ok");
    case TButtonGlyph::Cancel:
        return QStringLiteral("cancel");
    case TButtonGlyph::PreviousDay:
        return QStringLiteral("previousday");
    case TButtonGlyph::NextDay:
        return QStringLiteral("nextday");
    case TButtonGlyph::PreviousMonth:
        return QStringLiteral("previousmonth");
    case TButtonGlyph::NextMonth:
        return QStringLiteral("nextmonth");
    case TButtonGlyph::PreviousYear:
        return QStringLiteral("previousyear");
    case TButtonGlyph::NextYear:
        return QStringLiteral("nextyear");
    case TButtonGlyph::Search:
        return QStringLiteral("search");
    case TButtonGlyph::SearchForward:
        return QStringLiteral("searchforward");
    case TButtonGlyph::SearchBackward:
        return QStringLiteral("searchbackward");
    case TButtonGlyph::Parameters:
        return QStringLiteral("parameters");
    case TButtonGlyph::Report:
        return QStringLiteral("report");
    case TButtonGlyph::Export:
        return QStringLiteral("export");
    case TButtonGlyph::Menu:
        return QStringLiteral("menu");
    }
    return {};
}

} // namespace

QString DialogBarPicturePath()
{
    return ResourcePath(QStringLiteral("pictures/dialogbar.jpg"));
}

QString LogoPicturePath()
{
    return ResourcePath(QStringLiteral("pictures/logo.png"));
}

QString DarkDialogBarPicturePath()
{
    return ResourcePath(QStringLiteral("pictures/dialogbar-dark.jpg"));
}

QPixmap LogoPicture(qreal devicePixelRatio)
{
    const bool large = devicePixelRatio > 1.0;
    QPixmap logo(large ? ResourcePath(QStringLiteral("pictures/logo@2x.png")) : LogoPicturePath());
    logo.setDevicePixelRatio(large ? 2.0 : 1.0);
    return logo;
}

namespace {

QString ProgramIconFile(int size)
{
    return ResourcePath(QStringLiteral("icons/diarix-%1.png").arg(size));
}

} // namespace

QIcon ProgramIcon()
{
    QMap<int, QString> files;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        files.insert(size, ProgramIconFile(size));
    return QIcon(new TPictureIconEngine(files));
}

QIcon WindowIcon()
{
    // In bare pixels, as every window shows it at once.
    return QIcon(new TPictureIconEngine(
        {{WindowIconSize, ResourcePath(QStringLiteral("icons/diarix-%1.pixels").arg(WindowIconSize))}}));
}

QIcon ButtonIcon(TButtonGlyph glyph)
{
    const QString name = GlyphName(glyph);
    const bool coloured = glyph == TButtonGlyph::Ok || glyph == TButtonGlyph::Cancel || glyph == TButtonGlyph::Report ||
                          glyph == TButtonGlyph::Export || glyph == TButtonGlyph::Parameters;
    // In bare pixels, as the main window shows several at once.
    return QIcon(new TPictureIconEngine({{16, ResourcePath(QStringLiteral("buttons/%1.pixels").arg(name))},
                                         {32, ResourcePath(QStringLiteral("buttons/%1@2x.pixels").arg(name))}},
                                        coloured ? TPictureIconEngine::AsDrawn : TPictureIconEngine::FollowsTheme));
}
