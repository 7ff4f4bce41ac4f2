#pragma once
// What the map window asks of the features above the map folder: the selection-list
// editor for the local-information categories. The program installs its one instance at
// start (the tests' main does the same); without one the categories cannot be edited.

#include <QString>

class QComboBox;

class IMapLinks {
public:
    virtual ~IMapLinks() = default;

    // Edits selection list `list` (modal) under title; afterwards combo holds the list
    // again, an empty first entry (item data 0) before the list's entries.
    virtual void ShowRankMaster(int list, const QString& title, QComboBox* combo) = 0;

    // The installed instance (nullptr when none); the installer keeps ownership.
    static IMapLinks* instance();
    static void setInstance(IMapLinks* links);
};
