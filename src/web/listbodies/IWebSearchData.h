#pragma once
// Where a list served by the search script hands its rows: the writer of the script's
// data files (<id>_header.dat, _footer.dat, _common.dat, _recode.dat). The list table
// writer (MakeTblHtml) calls MakeWebSearchData once per list, in both forms of the list;
// the writer decides whether the list's kind and area use the search script at all.
// Until a writer is installed the call does nothing. Tests install a recording one.

#include <QString>
#include <QStringList>

struct HpPageSetting;

namespace Html {

class IWebSearchData {
public:
    virtual ~IWebSearchData() = default;
    // settings: the list's page setting; items: the display items of the last written
    // record; names: the column names; rows: one text per record index (0 to the record
    // count), empty where nothing was written; listId: PageFileBase; head and footer:
    // the texts the list head and footer returned.
    virtual void MakeWebSearchData(const HpPageSetting& settings, const QStringList& items, const QStringList& names,
                                   const QStringList& rows, const QString& listId, const QString& head,
                                   const QString& footer) = 0;
};

// Puts the writer in place (nullptr: none); the caller keeps it.
void InstallWebSearchData(IWebSearchData* writer);
// Hands the list to the installed writer; returns at once when there is none.
void MakeWebSearchData(const HpPageSetting& settings, const QStringList& items, const QStringList& names,
                       const QStringList& rows, const QString& listId, const QString& head, const QString& footer);

} // namespace Html
