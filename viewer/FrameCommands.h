#pragma once
#include <QString>

namespace zv::viewer {

// The look of a look command (32801 to 32811 give 1 to 11; any other command gives 6).
int LookOfCommand(int command);
// The look command that shows a look as chosen; 0 for a look outside 1 to 11.
int CommandOfLook(int look);

// The viewer's help page of a topic (1 "content.html" to 9 "dia_option_column.html", other topics below
// 10000 "einfuehrung.html"); empty for topics of 10000 and more, which open nothing.
QString HelpPageOfTopic(int topic);
// The page of the help menu's commands; empty for other commands.
QString HelpPageOfCommand(int command);

// The row a navigation command (32773 to 32778) moves to from the current row (-1 for none) in a list of
// count rows; -1 when nothing moves (empty list, other command).
int NavigationTarget(int command, int current, int count);

}  // namespace zv::viewer
