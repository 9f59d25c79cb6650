// The main window's keys. They are looked at before the focused control
// sees them, so they work wherever the focus is, except where the control
// needs the key itself (a memo keeps its arrows, Page Up/Down and
// Ctrl+Home). A key that stands for a menu item is shown beside it.
#include "app/mainwindow.h"

#include "app/searchbar.h"
#include "calendar/grid/kvcalendar.h"
#include "frame/windows/command.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

#include <functional>

namespace {

QAction *MenuItem(QMenu *menu, const char *name)
{
    return menu->findChild<QAction *>(QString::fromLatin1(name));
}

} // namespace

void TfrmMainDiarix::CreateKeys()
{
    QAction *help = MenuItem(PopupMenu(), "cmOnlineHelp");
    QAction *close = MenuItem(PopupMenu(), "cmClose");
    using T = TfrmMainDiarix;
    using P = TKeyPlace;
    const auto run = [this](auto command, auto... arguments) {
        return std::function<void()>(std::bind_front(command, this, arguments...));
    };
    const auto calendar = [this](void (TkvCalendar::*command)()) {
        return std::function<void()>(std::bind_front(command, m_calendar));
    };
    m_keys = {
        {QKeyCombination(Qt::Key_PageUp), P::OutsideEditors, calendar(&TkvCalendar::MonthBack), false, _sbPrev},
        {QKeyCombination(Qt::Key_PageDown), P::OutsideEditors, calendar(&TkvCalendar::MonthForward), false, _sbNext},
        {Qt::CTRL | Qt::Key_PageUp, P::Anywhere, calendar(&TkvCalendar::YearBack), false, _sbPrevYear},
        {Qt::CTRL | Qt::Key_PageDown, P::Anywhere, calendar(&TkvCalendar::YearForward), false, _sbNextYear},
        {Qt::CTRL | Qt::Key_Home, P::OutsideEditors, run(&T::_lbDateDblClick)},
        {Qt::ALT | Qt::Key_Home, P::Anywhere, run(&T::_lbDateDblClick)},
        {Qt::SHIFT | Qt::Key_Left, P::OutsideMemos, run(&T::MoveDays, -1), true, _sbPrevDay},
        {Qt::SHIFT | Qt::Key_Right, P::OutsideMemos, run(&T::MoveDays, 1), true, _sbNextDay},
        {QKeyCombination(Qt::Key_Return), P::OnGrid, run(&T::EditDayNotes)},
        {Qt::KeypadModifier | Qt::Key_Enter, P::OnGrid, run(&T::EditDayNotes)},
        {QKeyCombination(Qt::Key_F2), P::OnGrid, run(&T::EditDayNotes)},
        {Qt::CTRL | Qt::Key_P, P::Anywhere, run(&T::RunMenuItem, cmPrint)},
        {QKeyCombination(Qt::Key_F1), P::Anywhere, run(&T::RunMenuItem, help)},
        {Qt::CTRL | Qt::Key_Q, P::Anywhere, run(&T::RunMenuItem, close)},
        {Qt::SHIFT | Qt::Key_F10, P::Anywhere, run(&T::PopupCommandMenuAtFocus), false, sbMenu},
        {QKeyCombination(Qt::Key_Menu), P::Anywhere, run(&T::PopupCommandMenuAtFocus), false, sbMenu},
    };
    // The search bar's rows come first, as its keys work anywhere.
    const std::vector<TWindowKey> search = m_searchBar->Keys();
    m_keys.insert(m_keys.begin(), search.begin(), search.end());
    // Shown beside the items; the table above runs them.
    cmPrint->setShortcut(Qt::CTRL | Qt::Key_P);
    help->setShortcut(Qt::Key_F1);
    close->setShortcut(Qt::CTRL | Qt::Key_Q);
}

void TfrmMainDiarix::RunMenuItem(QAction *item)
{
    if (item->isVisible() && item->isEnabled())
        item->trigger();
}

void TfrmMainDiarix::PopupCommandMenuAtFocus()
{
    PopupCommandMenu(QApplication::focusWidget());
}

bool TfrmMainDiarix::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isActiveWindow()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            // A key a control left alone travels on to its parents; it
            // still counts as pressed in the control with the focus.
            QWidget *focused = QApplication::focusWidget();
            if (!focused || (focused != widget && !widget->isAncestorOf(focused)))
                focused = widget;
            if (FormShortCut(*static_cast<QKeyEvent *>(event), focused))
                return true;
        }
    }
    return TFrmBaseMain::eventFilter(watched, event);
}

bool TfrmMainDiarix::FormShortCut(const QKeyEvent &key, QWidget *focused)
{
    for (const TWindowKey &entry : m_keys) {
        if (KeyApplies(entry, key, focused)) {
            RunCommand(entry.Run);
            return true;
        }
    }
    return false;
}

bool TfrmMainDiarix::KeyApplies(const TWindowKey &entry, const QKeyEvent &key, QWidget *focused) const
{
    if (key.key() != entry.Key.key())
        return false;
    const Qt::KeyboardModifiers wanted = entry.Key.keyboardModifiers();
    Qt::KeyboardModifiers held = key.modifiers();
    if (entry.OtherModifiersAllowed)
        held &= ~(Qt::ControlModifier | Qt::AltModifier);
    // The keypad's Enter carries the keypad modifier; other keys may too.
    if (!(wanted & Qt::KeypadModifier))
        held &= ~Qt::KeypadModifier;
    if (held != wanted)
        return false;
    const bool inMemo = qobject_cast<QPlainTextEdit *>(focused) != nullptr;
    switch (entry.Place) {
    case TKeyPlace::Anywhere:
        return true;
    case TKeyPlace::OutsideMemos:
        return !inMemo;
    case TKeyPlace::OutsideEditors:
        return !inMemo && !qobject_cast<QLineEdit *>(focused) && !qobject_cast<QAbstractItemView *>(focused);
    case TKeyPlace::OnGrid:
        return focused == m_calendar;
    case TKeyPlace::InArea:
        return focused && (focused == entry.Area || entry.Area->isAncestorOf(focused));
    }
    return false;
}

void TfrmMainDiarix::EditDayNotes()
{
    _meDayData->setFocus(Qt::ShortcutFocusReason);
    _meDayData->moveCursor(QTextCursor::End);
}

void TfrmMainDiarix::PopupCommandMenu(QWidget *at)
{
    // Below the current cell, the text cursor or the control itself.
    QPoint anchor(0, 0);
    if (!at || at->window() != this)
        at = this;
    if (at == m_calendar)
        anchor = m_calendar->CellRectOf(m_calendar->Col(), m_calendar->Row()).bottomLeft();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(at))
        anchor = memo->viewport()->mapTo(memo, memo->cursorRect().bottomLeft());
    else
        anchor = at->rect().bottomLeft();
    PopupMenu()->popup(at->mapToGlobal(anchor));
}
