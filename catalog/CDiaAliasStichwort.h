#pragma once
#include "CDiaKeywordAliasBase.h"

namespace zv {

// Assigns aliases and keywords where the aliases own keywords: "Alias -> Stichwort".
class CDiaAliasStichwort : public CDiaKeywordAliasBase {
  public:
    explicit CDiaAliasStichwort(CAppData& appData, QWidget* parent = nullptr);
};

}  // namespace zv
