#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "CFieldName.h"
#include "CKvImportOption.h"

namespace zv {

// The text export run: one line per picture of a list with the fields the settings' table names, in the
// delimited text format the text import reads. The file is written whole or not at all (an existing file
// stays as it was after a failure or a cancel), in code page 1252 with CR LF line ends.
class COpTextExport {
  public:
    // Called after each list entry with the processed count: advances the progress, lets the window repaint
    // and answers whether the user cancelled.
    using StepCallback = std::function<bool(int processed)>;

    enum class EOutcome {
        Written,       // the file holds the name line and the found pictures
        CannotCreate,  // the target could not be created; nothing was written
        CannotWrite,   // writing or replacing the target failed; the target is as it was
        Cancelled,     // the user cancelled; the target is as it was
    };

    struct CResult {
        EOutcome outcome = EOutcome::Written;
        // List entries passed, found or not.
        int processed = 0;
        // Picture lines written.
        int lines = 0;
        // Values holding a character code page 1252 cannot hold, written with "?" for it.
        int replacedValues = 0;
        // The closing message for the page.
        QString message;
    };

    // The settings are read once, here. fieldNames gives the name line's texts.
    COpTextExport(const QString& databasePath, const CKvImportOption& option, const CFieldName& fieldNames);

    void SetStepCallback(StepCallback step) { m_step = std::move(step); }

    // Writes the pictures of the list (BI_Nr, in list order); pictures no longer in the archive get no line
    // but are counted. Database errors raise CDbException; the target then stays as it was.
    CResult Run(const std::vector<qint32>& pictures);

  private:
    class CWriter;

    QString m_databasePath;
    QString m_filename;
    QString m_fieldDelimiter;
    QString m_keyDelimiter;
    QString m_qualifier;
    bool m_nameLine = false;
    bool m_replaceCrLf = false;
    QString m_lineFeedSign;
    // Field numbers in column order.
    std::vector<int> m_fields;
    CFieldName m_fieldNames;
    StepCallback m_step;
};

}  // namespace zv
