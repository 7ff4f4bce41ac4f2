#pragma once
// The icon files of the features brought into line with a save of the feature list.
//
// A feature's stored icon is <icon folder><kind letter><number>.ico; after the save
// each feature with an icon has it under its display order (renumbered, or as stored). The step
// works on the copy of the feature tree taken before the list was written (it still
// holds the deleted features and the numbers as loaded) and runs in two halves around
// the database commit, so that a rolled-back save leaves every icon file as it was:
//
// - stage() (before the commit): replaced and removed icons are copied into the
//   temporary folder as "<yyyymmddhhnnss>_<name>"; every icon that is to stand under a
//   final name is copied beside it under this process's private name. No icon file
//   of the folder is changed.
// - record() (before the commit): what finish() will do goes into the save's journal.
// - finish() (after the commit): the stored icons that moved, were replaced or were
//   removed are deleted, and the staged copies are renamed to their final names.
// - discard() (after a rollback): the staged copies are removed.
//
// Using of a feature: 0 no change (a stored icon follows the feature), 1 replace with
// the file in Tag, 2 first icon from the file in Tag, 4 remove; Flags: an icon was
// stored at load.

#include <QDateTime>
#include <QList>
#include <QString>

class FileJournal;
class cItemStruct;

class FeatureIconStep {
public:
    FeatureIconStep(QString iconFolder, QString tempFolder) : m_icons(std::move(iconFolder)), m_temp(std::move(tempFolder)) {}
    ~FeatureIconStep();

    // How the copy's orders are taken: the feature list's save renumbers the features and
    // writes 特色No and 表示順番 from the new places; the flyer icon window writes neither,
    // so each icon goes under the stored 表示順番.
    enum class Orders { Renumbered, AsStored };
    // Plans and stages the files for the copy (renumbered as the write does, when asked).
    // Throws AppError when a copy fails; what was staged is then removed.
    void stage(cItemStruct& copy, const QDateTime& now, Orders orders = Orders::Renumbered);
    // Records what finish() does (the removals, then the renames) in journal, inside
    // the save's transaction: a save killed after its commit has it done at the next start.
    void record(FileJournal& journal) const;
    // Puts the staged files in place. Throws AppError when a file cannot be renamed.
    void finish();
    // Removes what stage() left.
    void discard();

    // The final paths the staged files will take (tests).
    QStringList finalPaths() const;

private:
    struct Move {
        QString staged;
        QString final;
    };
    QString m_icons;
    QString m_temp;
    QList<Move> m_moves;
    QStringList m_removals;  // stored icons that leave their name
    bool m_done = false;
};
