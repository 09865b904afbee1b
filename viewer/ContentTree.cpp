/*
 * Rebuilds the content tree's shape from a flat list of levels, and converts between keyword
 * numbers and their "#" text. ContentParents makes one pass and looks only at the node before,
 * climbing through the parents already found, so the order of the list decides the tree.
 */
#include "ContentTree.h"

#include <QStringList>

namespace zv::viewer {

std::vector<int> ContentParents(const std::vector<int>& levels) {
    std::vector<int> parents;
    parents.reserve(levels.size());
    // The parent of an item: the root item has none, and neither has an item without a parent.
    const auto parentOf = [&parents](int item) { return item >= 0 ? parents[item] : kTopLevel; };
    int previousLevel = 0;
    int last = kTopLevel;
    for (const int level : levels) {
        int parent = kTopLevel;
        if (level == 1) {
            parent = kUnderRoot;
        } else if (level == previousLevel + 1 || level > previousLevel + 1) {
            parent = last;
        } else if (level == previousLevel) {
            parent = parentOf(last);
        } else {
            // Levels 1, 2, 3, 2 show the climb: the fourth node starts at index 2 and climbs 3 - 2
            // + 1 = 2 times, over index 1 to 0, so it becomes a sibling of the second. Leaving the
            // tree ends the climb early.
            parent = last;
            for (int climb = previousLevel - level + 1; climb > 0 && parent != kTopLevel; --climb)
                parent = parentOf(parent);
        }
        parents.push_back(parent);
        last = static_cast<int>(parents.size()) - 1;
        previousLevel = level;
    }
    return parents;
}

QString KeywordPathText(const std::vector<int>& keywordsUpward) {
    QString text;
    for (const int keyword : keywordsUpward)
        if (keyword > 0) text += QString::number(keyword) + QLatin1Char('#');
    return text;
}

std::vector<int> KeywordNumbers(const QString& text) {
    std::vector<int> numbers;
    // A text that ends in "#" has an empty last part, so "12#5#7#" gives 12, 5, 7 and a closing 0.
    for (const QString& part : text.split(QLatin1Char('#'))) {
        // At most ten digits are taken; a number too large for an int makes toInt give 0.
        qsizetype digits = 0;
        while (digits < part.size() && digits < 10 && part.at(digits).isDigit()) ++digits;
        numbers.push_back(part.left(digits).toInt());
    }
    return numbers;
}

}  // namespace zv::viewer
