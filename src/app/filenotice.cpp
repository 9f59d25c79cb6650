#include "app/filenotice.h"

#include "frame/windows/messages.h"

TFileNotice::TFileNotice(QWidget *parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("_BtFileNotice"));
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("text-align: left"));
    hide();
    connect(this, &QPushButton::clicked, this, [this] { Open(); });
}

void TFileNotice::Add(const QList<TFileConflict> &conflicts)
{
    if (conflicts.isEmpty())
        return;
    for (const TFileConflict &conflict : conflicts)
        m_messages.append(conflict.Message());
    QString line = conflicts.last().Summary();
    if (m_messages.size() > 1)
        line = QStringLiteral("(%1 notices) ").arg(m_messages.size()) + line;
    setText(line + QStringLiteral(" \u2014 click for details"));
    setToolTip(m_messages.join(QStringLiteral("\n\n")));
    setAccessibleName(text());
    show();
}

QString TFileNotice::TakeText()
{
    hide();
    setToolTip({});
    return std::exchange(m_messages, {}).join(QStringLiteral("\n\n"));
}

void TFileNotice::Open()
{
    const QString text = TakeText();
    if (!text.isEmpty())
        Messages::Show(Messages::TKind::Information, text, window(), window()->windowTitle());
}
