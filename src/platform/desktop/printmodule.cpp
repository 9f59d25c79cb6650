// The module that holds what printing needs of Qt's print support, loaded
// by RunPrintPreview (printpreview.h) on the first print only.
#include "platform/desktop/printpreview.h"

#include <QAction>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

namespace {

// The preview's tool bar takes no focus: its buttons are reached with Tab
// here, and its last two, page set-up and print, have keys of their own.
void ReachToolBarByKeyboard(QPrintPreviewDialog &preview)
{
    auto *toolBar = preview.findChild<QToolBar *>();
    if (!toolBar)
        return;
    for (QToolButton *button : toolBar->findChildren<QToolButton *>())
        button->setFocusPolicy(Qt::TabFocus);
    QList<QAction *> commands = toolBar->actions();
    commands.removeIf([](const QAction *action) { return action->isSeparator() || action->text().isEmpty(); });
    if (commands.size() < 2)
        return;
    QAction *print = commands.last();
    QAction *pageSetUp = commands[commands.size() - 2];
    print->setShortcut(QKeySequence::Print);
    pageSetUp->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    for (QAction *action : {print, pageSetUp})
        action->setToolTip(action->text() + QStringLiteral(" (") +
                           action->shortcut().toString(QKeySequence::NativeText) + u')');
}

} // namespace

extern "C" Q_DECL_EXPORT void DiarixRunPrintPreview(QWidget *parent, const QString &documentName,
                                                    const TPrintPages &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(documentName);
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter *target) { paint(*target); });
    ReachToolBarByKeyboard(preview);
    preview.exec();
}
