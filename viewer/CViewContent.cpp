/*
 * Turns the flat content list into a tree and a selection into a keyword search. FillTree gets
 * each node's parent from the levels through ContentParents and stores the keyword number on the
 * item. When the selection changes, KeywordTextOf gathers the numbers on the way up from the item,
 * and the text goes out as ContentSearch. SetData has to come before FillTree.
 */
#include "CViewContent.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "CStringTable.h"
#include "CViewerMessages.h"
#include "CZvData.h"
#include "ContentTree.h"
#include "ViewerStringIds.h"

namespace zv::viewer {

namespace {
constexpr int kHelpTopic = 1;
// The item's keyword number; absent on the root.
constexpr int kKeywordRole = Qt::UserRole;
}  // namespace

CViewContent::CViewContent(CViewerMessages& messages, QWidget* parent)
    : QTreeWidget(parent), m_messages(messages) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CViewContent::OnSelectionChanged);
}

void CViewContent::FillTree() {
    // m_filled is set only once there is data, so a call that came too early can be repeated.
    if (m_filled || !m_data) return;
    m_filled = true;
    m_root = new QTreeWidgetItem(this, {LoadString(Str::AllPictures)});
    std::vector<const CDataContent*> nodes;
    std::vector<int> levels;
    for (const T_ONode* node = m_data->GetContents().GetHead(); node; node = node->GetNext()) {
        const auto* content = static_cast<const CDataContent*>(node);
        nodes.push_back(content);
        levels.push_back(content->GetLevel());
    }
    const std::vector<int> parents = ContentParents(levels);
    std::vector<QTreeWidgetItem*> items;
    items.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Created without a parent, because its place is decided below; whichever branch adds it
        // hands its ownership to the tree.
        auto* item = new QTreeWidgetItem(QStringList{nodes[i]->GetName()});
        item->setData(0, kKeywordRole, nodes[i]->GetStichwortNr());
        const int parent = parents[i];
        if (parent == kUnderRoot)
            m_root->addChild(item);
        else if (parent == kTopLevel)
            addTopLevelItem(item);
        else
            items[static_cast<std::size_t>(parent)]->addChild(item);
        // Keeps items in step with nodes, so that a parent number is also an index here. Only
        // items made so far can be parents, so parents[i] has to be smaller than i.
        items.push_back(item);
    }
    m_root->setExpanded(true);
}

void CViewContent::SelectRoot() {
    // Making the root current also selects it, which starts the search for all pictures through
    // OnSelectionChanged.
    if (m_root) setCurrentItem(m_root);
}

QString CViewContent::KeywordTextOf(const QTreeWidgetItem* item) const {
    std::vector<int> keywords;
    // Goes from the item upwards, so the item's own keyword comes first and the outermost last.
    // The root carries no number and adds nothing.
    for (; item; item = item->parent()) {
        const QVariant keyword = item->data(0, kKeywordRole);
        if (keyword.isValid()) keywords.push_back(keyword.toInt());
    }
    return KeywordPathText(keywords);
}

void CViewContent::OnSelectionChanged() {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty()) return;
    if (selected.front() == m_root) {
        emit m_messages.ContentSearch(QString());
        return;
    }
    const QString text = KeywordTextOf(selected.front());
    // A path without keywords gives an empty text, which would ask for all pictures as the root
    // does, so it is not sent. A single keyword 7 gives "7#", two characters, and passes.
    if (text.size() >= 2) emit m_messages.ContentSearch(text);
}

void CViewContent::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) emit m_messages.ShowHelp(kHelpTopic);
    QTreeWidget::keyPressEvent(event);
}

}  // namespace zv::viewer
