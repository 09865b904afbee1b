#pragma once
#include <QtGlobal>
#include <functional>
#include <vector>

namespace zv {

class CSqliteDatabase;

// Keeps the quick search's index current once per run of many picture writes instead of once per write:
// the index flushes its pending rows at every statement that writes it, so a run of a thousand per-picture
// UPDATEs or DELETEs costs a thousand small flushes and merges. Made inside the run's transaction, it
// drops the index's change triggers; Note records each picture written or deleted, and Finish brings
// their index rows up to date a few hundred pictures per statement (or fills the index anew when most
// pictures changed) and makes the triggers again. A run that ends without Finish rolls back, which brings
// the triggers back with everything else. Does nothing on an archive without the index.
// A run that adds pictures (withNew) puts off the trigger of new pictures as well and notes them with
// NoteNew: they only need rows added, a few thousand per statement.
class CSearchIndexDeferral {
  public:
    explicit CSearchIndexDeferral(CSqliteDatabase& db, bool withNew = false);
    CSearchIndexDeferral(const CSearchIndexDeferral&) = delete;
    CSearchIndexDeferral& operator=(const CSearchIndexDeferral&) = delete;

    // A picture written or deleted.
    void Note(qint32 pictureNr);
    // A picture added by the run (withNew only); one also written later in the run is noted with Note.
    void NoteNew(qint32 pictureNr);
    // between is called between the statements (a progress window paints then).
    void Finish(const std::function<void()>& between = {});

  private:
    // Fills the emptied index with every picture, a part per statement.
    void FillInParts(const std::function<void()>& between);

    // Adds the rows of the new pictures that the index lacks.
    void AddNew(const std::function<void()>& between);

    CSqliteDatabase& m_db;
    bool m_active = false;
    bool m_withNew = false;
    std::vector<qint32> m_pictures;
    std::vector<qint32> m_new;
};

}  // namespace zv
