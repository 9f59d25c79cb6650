#pragma once

#include <QDialog>

class QAction;
class QLayout;
class QPlainTextEdit;

// The about box: the program's name and three-part version, the storage
// folder and the about text of the current language, which its context
// menu offers to edit. The program has no home page or mail address of its
// own to show.
class TfrmBaseAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmBaseAboutBox(QWidget *parent = nullptr);

    QAction *cmEdit() const { return m_edit; }

private:
    QLayout *CreateHeader(QWidget *panel);
    QLayout *CreateDetails(QWidget *panel);
    QWidget *CreateAboutText(QWidget *panel);
    void FormCreate();
    void cmEditClick();

    QPlainTextEdit *m_about = nullptr;
    QAction *m_edit = nullptr;
};
