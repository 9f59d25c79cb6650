#pragma once

#include <QDialog>

class QPushButton;

// The window flags of the program's dialogs: a title with a close button
// and no minimise or maximise button. A dialog with a parent is modal to
// that window and stays above it only, like the desktop's own dialogs.
Qt::WindowFlags DialogWindowFlags();

// Base of the program's modal dialogs: a fixed-size window with an OK /
// Cancel bar at the bottom. It restores its position and
// translates itself before it is first shown, and stores its placement when
// it closes. Descendants put their controls into ClientArea().
class TFrmBaseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmBaseDialog(QWidget *parent = nullptr);

    QWidget *ClientArea() const { return m_clientArea; }
    QPushButton *BtOK() const { return m_ok; }
    QPushButton *BtCancel() const { return m_cancel; }

    // Runs FormCreate once; showing the dialog does it too.
    void EnsureFormCreated();

    void done(int result) override;

protected:
    // Placement and translation; a descendant that overrides it calls this
    // first.
    virtual void FormCreate();
    virtual void FormClose();

    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_clientArea;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    bool m_created = false;
};
