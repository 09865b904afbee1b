#pragma once
#include "CDiaKeywordAliasBase.h"

namespace zv {

// Assigns aliases and keywords where the keywords own aliases: "Stichwort -> Alias".
class CDiaStichwortAlias : public CDiaKeywordAliasBase {
  public:
    explicit CDiaStichwortAlias(CAppData& appData, QWidget* parent = nullptr);
};

}  // namespace zv
