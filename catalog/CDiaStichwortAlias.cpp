/*
 * Sets up CDiaKeywordAliasBase with keywords as the owners, passing it the matching template, list
 * control and help topic.
 */
#include "CDiaStichwortAlias.h"

#include "DlgCDiaStichwortAlias.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 66;

}  // namespace

CDiaStichwortAlias::CDiaStichwortAlias(CAppData& appData, QWidget* parent)
    : CDiaKeywordAliasBase(DlgCDiaStichwortAlias::kTemplate, DlgCDiaStichwortAlias::Assigned, EOwner::Keyword,
                           kHelpTopic, appData, parent) {}

}  // namespace zv
