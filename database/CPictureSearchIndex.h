#pragma once
#include <QString>
#include <functional>

namespace zv {

class CSqliteDatabase;

// The index of the quick search: an FTS5 table with the trigram tokenizer over the four texts that the
// quick search reads (BI_Ort2, BI_Nummer, BI_Title, BI_Beschreibung), stored case-folded as the program's
// LIKE folds them, its row id the picture's BI_Nr. Triggers on Tbl_Bild keep it in step. It only narrows
// the candidates: the LIKE conditions still decide every hit.
class CPictureSearchIndex {
  public:
    static constexpr const char* kTable = "Zv_SearchText";
    // Terms shorter than this (in folded characters) cannot use the index.
    static constexpr int kMinTermLength = 3;

    static bool Exists(const CSqliteDatabase& db);
    // Creates the index and its triggers and fills it from Tbl_Bild, unless it exists (or the archive has
    // no picture table); inside the caller's transaction when there is one.
    static void Ensure(CSqliteDatabase& db);
    // Removes the index and its triggers.
    static void Drop(CSqliteDatabase& db);
    // True when a change of the Tbl_Bild column must reach the index.
    static bool IndexesColumn(const QString& column);
    // The triggers that follow updated and deleted pictures: a run that writes many pictures drops them
    // inside its transaction and brings the index up to date at its end (CSearchIndexDeferral).
    static void DropChangeTriggers(CSqliteDatabase& db);
    static void CreateChangeTriggers(CSqliteDatabase& db);
    // The trigger that indexes new pictures: a run that adds many drops it the same way.
    static void DropInsertTrigger(CSqliteDatabase& db);
    static void CreateInsertTrigger(CSqliteDatabase& db);
    // Drops the index's rows (made anew, empty), for a run that fills it again; between is called
    // between the statements that remove them (a progress window paints then).
    static void MakeEmpty(CSqliteDatabase& db, const std::function<void()>& between = {});
    // Only this many leading characters of a term go to the index: a longer phrase costs the index more
    // than a plain scan, and the LIKE conditions decide anyway.
    static constexpr int kMaxTermLength = 32;

    // The MATCH text that finds the candidates of a search term: the folded term (at most its first
    // kMaxTermLength characters) as one phrase. Empty when the term is too short for the index.
    static QString MatchText(const QString& term);
};

}  // namespace zv
