#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace zv {

// The run of a LAN export: "bildcd.dat" in mode 1 into the data folder (the pictures stay where the archive
// keeps them; the viewers reach them through the medium paths rewritten by the prefix pairs, and the
// previews in the thumbnail folder) and the viewer's files beside it. The viewer's files come first; the
// data file is put in place last, only when every one of them was written.
class COpExportLanViewer {
  public:
    // A from-prefix and the text that replaces it, as entered.
    struct PrefixPair {
        QString from;
        QString to;
    };

    // Record numbers (BI_Nr) of the window's rows in their order.
    void SetPictureList(std::vector<qint32> pictures) { m_pictures = std::move(pictures); }
    void SetContentFolder(int folder) { m_contentFolder = folder; }
    void SetDataFolder(const QString& folder) { m_dataFolder = folder; }
    // The thumbnail folder as the viewers' machines reach it; written into the data file as it is.
    void SetThumbFolder(const QString& folder) { m_thumbFolder = folder; }
    void SetPrefixPairs(const std::array<PrefixPair, 3>& pairs) { m_pairs = pairs; }
    void SetUseKeywordTree(bool use) { m_useKeywordTree = use; }
    // The viewer's bundle ("ZvView" beside the program) whose files go into the data folder.
    void SetViewerFolder(const QString& folder) { m_viewerFolder = folder; }
    // Called after each of the three steps: keywords collected, viewer files copied, data file written.
    void SetStep(std::function<void()> step) { m_step = std::move(step); }

    // The writer's answer (COpExportCdRom::Result); an archive that cannot be opened is a database error.
    // The engine's exception goes up when the archive cannot be read while collecting.
    int Run(const QString& connectionString);
    // Why the data file was not written.
    const QString& GetErrorText() const { return m_errorText; }
    // One line per viewer file that was not copied (or the missing bundle).
    const QStringList& GetProblems() const { return m_problems; }
    // A viewer file was not written, so the data file was not replaced (the answer is then kNotWritten).
    bool DataFileKept() const { return m_dataFileKept; }

  private:
    void Step() const {
        if (m_step) m_step();
    }

    std::vector<qint32> m_pictures;
    int m_contentFolder = 0;
    QString m_dataFolder;
    QString m_thumbFolder;
    std::array<PrefixPair, 3> m_pairs;
    bool m_useKeywordTree = false;
    QString m_viewerFolder;
    std::function<void()> m_step;
    QString m_errorText;
    QStringList m_problems;
    bool m_dataFileKept = false;
};

}  // namespace zv
