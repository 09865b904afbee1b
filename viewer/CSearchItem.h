#pragma once
#include <QString>
#include <array>
#include <vector>

#include "CSearchKeywordAliasTab.h"

namespace zv {
class CDataBild;
class CDataStichwortLst;
class CDataAliasLst;
class CDataLnkStichwortAliasLst;
}  // namespace zv

namespace zv::viewer {

// A picture under test with its five searchable texts (description, title, place, date note, number)
// folded on first use as the archive manager's search folds them (letter case, "ß" as "ss"): every search
// word tested against the picture shares them.
class CSearchPictureTexts {
  public:
    explicit CSearchPictureTexts(const CDataBild& picture) : m_picture(picture) {}

    const CDataBild& Picture() const { return m_picture; }
    // True when one of the five texts contains foldedText (a text FoldForSearch gave); an empty text is
    // contained in every text.
    bool Contains(const QString& foldedText) const;

  private:
    static constexpr int kTexts = 5;
    const QString& Text(int index) const;

    const CDataBild& m_picture;
    mutable std::array<QString, kTexts> m_folded;
    mutable std::array<bool, kTexts> m_done{};
};

// One word of the quick search (or its whole text): the word in upper case and what it stands for as a
// keyword name (that keyword and its aliases) or else as an alias name (that alias and its keywords).
// Names and texts compare as the archive manager's search compares them: "STRASSE" names the keyword
// "STRAßE" when no keyword is spelt "STRASSE", and is found in a text holding "Straße".
class CSearchItem {
  public:
    void SetText(const QString& text);
    const QString& GetText() const { return m_text; }
    // Looks the word up as a keyword, else as an alias; nothing when a list is missing. Always 0.
    int Resolve(const CDataStichwortLst* keywords, const CDataAliasLst* aliases,
                const CDataLnkStichwortAliasLst* links);
    // True when the picture carries the keyword, or a keyword the alias stands for, or when one of its
    // texts contains the word, a keyword name of the alias or an alias name of the keyword.
    bool Match(const CSearchPictureTexts& picture) const;

    const CSearchKeywordAliasTab& GetKeywordTab() const { return m_keywordTab; }
    const CSearchKeywordAliasTab& GetAliasTab() const { return m_aliasTab; }

  private:
    QString m_text;
    QString m_folded;
    CSearchKeywordAliasTab m_keywordTab;
    CSearchKeywordAliasTab m_aliasTab;
    // The slot texts of both tables, folded once for every picture tested.
    std::vector<QString> m_foldedAliasSlots;
    std::vector<QString> m_foldedKeywordSlots;
};

}  // namespace zv::viewer
