#pragma once

#include "calendar/month/calendarsettings.h"
#include "frame/windows/basedialog.h"

class QCheckBox;
class QComboBox;
class QTabWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TColorShape;

// The parameters dialog: the calendar's colours and first day of the week,
// the names of the two fields, the two documents, the font, the holiday
// source with a preview of the rule file, the annual notes, the storage
// folder, the tray mode and the start at logon.
//
// It edits copies only. The caller sets the working values, the controls
// below and the dialog's font (setFont) before showing it, and reads them
// back after an OK result. The one thing the dialog stores itself is the
// storage folder, when OK is pressed (BtOKClick); a caller that cannot use
// the new folder puts back the one it read before with
// GlobalContexte->SetDocumentPath. The caller also sets the title (the
// translated "Parameters").
class TFrmParameters final : public TFrmBaseDialog
{
    Q_OBJECT

public:
    explicit TFrmParameters(QWidget *parent = nullptr);

    // Working values: shown when the dialog is shown, taken back from the
    // controls whenever it closes, OK or Cancel.
    TColor Color1 = TCalendarSettings().Color1;
    TColor Color2 = TCalendarSettings().Color2;
    TColor ColorHoliday = TCalendarSettings().ColorHoliday;
    TColor ColorField1 = TCalendarSettings().ColorField1;
    TColor ColorField2 = TCalendarSettings().ColorField2;
    // Position in "Change color on", counted from the first day of the week
    // chosen in the dialog: the first column whose strip colour is swapped.
    int ColorChange = 0;
    // 0 = Sunday .. 6 = Saturday.
    int StartOfWeek = 0;

    // The calendar's settings into the working values and the holiday and
    // annual controls, and back from them.
    void SetCalendarSettings(const TCalendarSettings &settings);
    TCalendarSettings CalendarSettings() const;
    // Set while one box of a pair switches its partner.
    bool InToggle = false;

    QLineEdit *edField1() const { return m_edField1; }
    QLineEdit *edField2() const { return m_edField2; }
    QLineEdit *edDoc1() const { return m_edDoc1; }
    QLineEdit *edDoc2() const { return m_edDoc2; }
    // Setting its text previews the rule file.
    QLineEdit *edUserDefinedHolidays() const { return m_edUserDefinedHolidays; }
    QCheckBox *cbAnnual() const { return m_cbAnnual; }
    // The built-in holidays; cbUserHolidays is always its opposite.
    QCheckBox *cbJoursFeries() const { return m_cbJoursFeries; }
    QCheckBox *cbUserHolidays() const { return m_cbUserHolidays; }
    QCheckBox *cbTrayIcon() const { return m_cbTrayIcon; }
    // Whether the menu offers the mark report.
    QCheckBox *cbReportVisible() const { return m_cbReportVisible; }
    // Shows the start at logon when the dialog is shown; the caller applies
    // it after OK.
    QCheckBox *CbDemarrage() const { return m_cbDemarrage; }

protected:
    void FormClose() override;
    void showEvent(QShowEvent *event) override;
    void FocusFirstField();

public slots:
    void accept() override;

private:
    QWidget *CreateDisplayPage();
    QWidget *CreateEventsPage();
    QWidget *CreatePathPage();
    void PairCheckBoxes(QCheckBox *first, QCheckBox *second);

    void FormShow();
    // The days of the week from startOfWeek on, colorChange selected.
    void FillColorChangeList(int startOfWeek, int colorChange);
    void NameControlsForScreenReaders();
    void BtOKClick();
    void ChooseColor(TColorShape *shape);
    void _sbFontClick();
    void ChooseDocument(QLineEdit *edit);
    void _sbUserPathClick();
    void _sbUserDefinedHolidaysClick();
    void edUserDefinedHolidaysChange();

    TColorShape *m_shColor1 = nullptr;
    TColorShape *m_shColor2 = nullptr;
    TColorShape *m_shColorHoliday = nullptr;
    TColorShape *m_shColorField1 = nullptr;
    TColorShape *m_shColorField2 = nullptr;
    QTabWidget *m_pages = nullptr;
    QComboBox *m_cbDays = nullptr;
    QComboBox *m_cbStartOfWeek = nullptr;
    QLineEdit *m_edField1 = nullptr;
    QLineEdit *m_edField2 = nullptr;
    QLineEdit *m_edDoc1 = nullptr;
    QLineEdit *m_edDoc2 = nullptr;
    QToolButton *m_sbFont = nullptr;
    QCheckBox *m_cbAnnual = nullptr;
    QCheckBox *m_cbJoursFeries = nullptr;
    QCheckBox *m_cbUserHolidays = nullptr;
    QLineEdit *m_edUserDefinedHolidays = nullptr;
    QPlainTextEdit *m_memoFeries = nullptr;
    QLabel *m_lbRuleWarning = nullptr;
    QCheckBox *m_cbDefaultPath = nullptr;
    QLabel *m_lbDefaultPath = nullptr;
    QCheckBox *m_cbUserPath = nullptr;
    QLineEdit *m_edUserPath = nullptr;
    QCheckBox *m_cbTrayIcon = nullptr;
    QCheckBox *m_cbDemarrage = nullptr;
    QCheckBox *m_cbReportVisible = nullptr;
    // The first day of the week "Change color on" now starts with.
    int m_daysListStart = 0;
};
