/*
 * Fills a two-column list once, when the dialog opens, with the lines of StatisticsOverviewLines.
 */
#include "CDiaStatistikOver.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "CKeywordStatistics.h"
#include "DlgCDiaStatistikOver.h"
#include "HelpTopic.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 29;
constexpr int kTabStopUnits = 80;

}  // namespace

CDiaStatistikOver::CDiaStatistikOver(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaStatistikOver::kTemplate), parent),
      m_databasePath(databasePath) {}

bool CDiaStatistikOver::OnInitDialog() {
    // The list box's tab stop becomes a second column.
    auto* list = Item<QTreeWidget>(DlgCDiaStatistikOver::Counts);
    list->setColumnCount(2);
    // The width is given in dialog units and converted to pixels, so the column scales with the
    // dialog.
    list->setColumnWidth(0, DialogUnitsToPixels(QRect(0, 0, kTabStopUnits, 8)).width());
    // A tab in each line separates the columns, so "Name\t12" gives the cells "Name" and "12".
    for (const QString& line : StatisticsOverviewLines(m_databasePath))
        list->addTopLevelItem(new QTreeWidgetItem(line.split(QLatin1Char('\t'))));
    list->sortItems(0, Qt::AscendingOrder);
    return true;
}

void CDiaStatistikOver::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
