#pragma once
#include <QString>
#include <array>

namespace zv::viewer {

// What a search word stands for: a keyword with its aliases, or an alias with its keywords. The number is
// the keyword's or alias's own (-1 for none); the slots hold the other side, at most kSlots of them.
class CSearchKeywordAliasTab {
  public:
    static constexpr int kSlots = 30;

    int GetNr() const { return m_nr; }
    void SetNr(int nr) { m_nr = nr; }
    int GetCount() const { return m_count; }
    // The slot's number and text; -1 and an empty text for a slot outside 0 to kSlots - 1.
    int GetSlotNr(int slot) const;
    QString GetSlotText(int slot) const;
    // Fills the next slot and counts it; nothing once every slot is taken.
    void Add(int nr, const QString& text);
    // Back to the state of a new table.
    void Clear();

  private:
    int m_nr = -1;
    int m_count = 0;
    std::array<int, kSlots> m_slotNrs = Unfilled();
    std::array<QString, kSlots> m_slotTexts;

    static std::array<int, kSlots> Unfilled() {
        std::array<int, kSlots> nrs{};
        nrs.fill(-1);
        return nrs;
    }
};

}  // namespace zv::viewer
