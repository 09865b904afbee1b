/*
 * Sets up the shared keyword and alias dialog with its own template, list control and help topic,
 * aliases being the owners.
 */
#include "CDiaAliasStichwort.h"

#include "DlgCDiaAliasStichwort.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 65;

}  // namespace

CDiaAliasStichwort::CDiaAliasStichwort(CAppData& appData, QWidget* parent)
    : CDiaKeywordAliasBase(DlgCDiaAliasStichwort::kTemplate, DlgCDiaAliasStichwort::Assigned, EOwner::Alias,
                           kHelpTopic, appData, parent) {}

}  // namespace zv
