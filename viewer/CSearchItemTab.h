#pragma once
#include <QString>
#include <array>

#include "CSearchItem.h"

namespace zv::viewer {

// The quick search's text taken apart: the whole text as one item, and its words (split at single
// blanks, at most kMaxTerms) as the terms.
class CSearchItemTab {
  public:
    static constexpr int kMaxTerms = 20;

    // Trims and upper-cases the text letter by letter, as names are read; two blanks in a row give an
    // empty term and an empty text one empty term. Always 0.
    int Parse(const QString& text);
    // Resolves the whole text, then each term. Always 0.
    int Resolve(const CDataStichwortLst* keywords, const CDataAliasLst* aliases,
                const CDataLnkStichwortAliasLst* links);
    // True when the whole text matches; otherwise relation 0 ("UND") needs every term and any other
    // relation ("ODER") one of them.
    bool Match(const CDataBild& picture, int relation) const;

    int GetCount() const { return m_count; }
    const CSearchItem& GetTerm(int index) const { return m_terms.at(static_cast<std::size_t>(index)); }
    const CSearchItem& GetWhole() const { return m_whole; }

  private:
    void AddTerm(const QString& text);

    CSearchItem m_whole;
    std::array<CSearchItem, kMaxTerms> m_terms;
    int m_count = 0;
};

}  // namespace zv::viewer
