#pragma once
// Rows of a report-style list view (超级列表框), cell texts in GBK. An owner-data list
// (LVS_OWNERDATA) gets its rows kept here instead, and its window answers the list's requests for
// the cells it shows with AnswerListCell; every function below works on either kind alike.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "windows/list_row.h"

void ClearListRows(HWND list);
// Adds a row at the end; cells past the list's columns are ignored.
[[nodiscard]] bool AppendListRow(HWND list, const std::vector<std::string>& cells);
// Adds rows at the end as one change: the list is sized once and not redrawn until all are in, which
// matters with thousands of rows. Returns how many were added.
int AppendListRows(HWND list, const std::vector<ListRow>& rows);
// Adds rows at the end a batch at a time, from timer turns of the message loop, so that the window
// keeps answering input while thousands of rows go in. Everything below sees the rows at once: the
// readers and writers put the rows still waiting in first, ReadListRows serves them from memory.
void AppendListRowsLater(HWND list, std::vector<ListRow> rows);
// The first `columns` cells of every row, in list order.
[[nodiscard]] std::vector<ListRow> ReadListRows(HWND list, int columns);
// `visit` called with the first `columns` cells of each row in turn, in list order, without a copy
// of the whole list (which for 200,000 rules is tens of megabytes the heap keeps). `visit` must not
// change the list.
void VisitListRows(HWND list, int columns, const std::function<void(const ListRow&)>& visit);
[[nodiscard]] int ListColumnCount(HWND list);
[[nodiscard]] bool SetListCell(HWND list, int row, int column, const std::string& text);
[[nodiscard]] std::string ListCell(HWND list, int row, int column);
[[nodiscard]] int ListRowCount(HWND list);
// Whether the list was made with LVS_OWNERDATA, its rows kept here.
[[nodiscard]] bool IsOwnerDataList(HWND list);
// Adds rows at the end of an owner-data list one at a time, as they are read, with no copy of them
// all; the list is told its row count once, when this ends.
class OwnerDataRowAppender {
public:
    explicit OwnerDataRowAppender(HWND list);
    ~OwnerDataRowAppender();
    OwnerDataRowAppender(const OwnerDataRowAppender&) = delete;
    OwnerDataRowAppender& operator=(const OwnerDataRowAppender&) = delete;
    // Cells past the list's columns are ignored.
    void Add(const ListRow& cells);

private:
    HWND list_;
    // The list's kept rows, found once: each lookup is a call on the window.
    std::vector<std::string>* rows_ = nullptr;
    int columns_ = 0;
};
// Answers an owner-data list's request for a cell's text (LVN_GETDISPINFO) from its rows kept
// here; false when `header` is not such a request.
bool AnswerListCell(const NMHDR& header);

// Changes with every change made through the functions above, and never repeats within the
// process, so that a reader can keep what it read until the list changes. 0 for a list never
// changed through them, whose rows must be read every time.
[[nodiscard]] unsigned long long ListGeneration(HWND list);
