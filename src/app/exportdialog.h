#pragma once

#include "calendar/readers/monthexport.h"
#include "frame/windows/basedialog.h"

class QComboBox;
class QLineEdit;

// The export dialog: the format of the export and the file it writes. Both
// are remembered whenever the dialog closes, also on Cancel, so that the
// next export starts from them.
class TFrmExport final : public TFrmBaseDialog
{
    Q_OBJECT

public:
    explicit TFrmExport(QWidget *parent = nullptr);

    TExportFormat Format() const;
    // The path as the user gave it; ExportFileName makes the file name.
    QString Output() const;

protected:
    void FormCreate() override;
    void FormClose() override;

private:
    void _sbOutputClick();

    QComboBox *m_format;
    QLineEdit *m_output;
};
