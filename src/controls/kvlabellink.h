#pragma once

#include "controls/kvlabel.h"

#include <functional>

enum TLinkKind
{
    lkNone,
    lkHttp,
    lkFile,
    lkMailTo,
    lkFtp,
    lkHttps,
    lkGopher,
    lkNntp,
    lkProspero,
    lkTelNet,
    lkNews,
    lkWais
};

// The text put before the caption for a kind of link ("mailto:", ...).
QString LinkPrefix(TLinkKind kind);

// What the desktop is asked to open for a prefix and a link. The http
// prefix is written "http:\\" as the Windows shell accepted it; the desktop
// needs slashes, so the prefix's backslashes become slashes (the link's own
// characters are left as they are: a path keeps its separators).
QString LinkAddress(const QString &prefix, const QString &link);

class TkvLabelLink;
// May change the prefix and the link before they are opened.
using TExecuteLinkEvent = std::function<void(TkvLabelLink *sender, QString &prefix, QString &link)>;

// A label that looks like a hyperlink: the theme's link colour, another
// font under the mouse, and a click (or Enter or Space while it has the
// focus) opens its prefixed caption on the desktop. A link the desktop
// cannot open is not reported.
class TkvLabelLink : public TkvLabel
{
    Q_OBJECT

public:
    explicit TkvLabelLink(QWidget *parent = nullptr);

    // The label's font, underlined, both normally and under the mouse: the
    // look of the program's links.
    void UseUnderlinedFont();
    QFont FontOver() const { return m_fontOver; }
    void SetFontOver(const QFont &font) { m_fontOver = font; }
    TLinkKind LinkKind() const { return m_linkKind; }
    void SetLinkKind(TLinkKind kind) { m_linkKind = kind; }
    void SetOnExecute(TExecuteLinkEvent handler) { m_onExecute = std::move(handler); }

protected:
    virtual void ExecuteLink();
    void Click() override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The style's focus frame around the link while it has the focus.
    void DrawFocusFrame(QPainter &painter) const;

private:
    QFont m_fontOver;
    QFont m_normalFont;
    TLinkKind m_linkKind = lkNone;
    TExecuteLinkEvent m_onExecute;
};
