#pragma once

#include <QDialog>

class QAction;
class QLayout;
class QPlainTextEdit;

// The about box: product name, version, the author's addresses, the
// storage folder and the about text of the current language, which its
// context menu offers to edit.
class TfrmBaseAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmBaseAboutBox(QWidget *parent = nullptr);

    // The four-part version shown, from the build's version ("0.1.0" gives
    // "0.1.0.0").
    static QString VersionText();

    QAction *cmEdit() const { return m_edit; }

private:
    QLayout *CreateHeader(QWidget *panel);
    QLayout *CreateDetails(QWidget *panel);
    QWidget *CreateAboutText(QWidget *panel);
    void FormCreate();
    void cmEditClick();
    void TessaryClick();

    QPlainTextEdit *m_about = nullptr;
    QAction *m_edit = nullptr;
};
