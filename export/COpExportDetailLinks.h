#pragma once
#include <QString>
#include <optional>

namespace zv {

class CSettingsStore;

// The detail-link list: one line per picture whose processing note holds at least two lines, with the
// picture number, its title, the address of its detail page in the web module and the note's first line and
// the rest. Written whole or not at all, in code page 1252 with CR LF line ends.
class COpExportDetailLinks {
  public:
    // Section "Lumisto".
    struct CSettings {
        QString filename;
        QString domain;
        QString root;
        bool panorama = false;

        void Load(const CSettingsStore& store);
        void Save(CSettingsStore& store) const;
    };

    enum class EOutcome {
        Written,       // the file holds the lines of every picture with a note of two lines or more
        CannotCreate,  // the target could not be created; nothing was written
        CannotWrite,   // writing or replacing the target failed; the target is as it was
    };

    struct CResult {
        EOutcome outcome = EOutcome::Written;
        int lines = 0;
        // Values holding a character code page 1252 cannot hold, written with "?" for it.
        int replacedValues = 0;
        // The closing message for the dialog.
        QString message;
    };

    // The picture's six fields joined by TAB, without line end; none when its note, trimmed, has fewer than
    // two lines (a line ends at CR LF). TAB, CR and LF inside a value become blanks, so that each picture
    // stays one line of six fields.
    static std::optional<QString> Line(const CSettings& settings, const QString& number, const QString& title,
                                       const QString& note);

    COpExportDetailLinks(QString databasePath, CSettings settings);

    // Every picture of the archive in stored order. Database errors raise CDbException; the target then stays
    // as it was.
    CResult Run() const;

  private:
    QString m_databasePath;
    CSettings m_settings;
};

}  // namespace zv
