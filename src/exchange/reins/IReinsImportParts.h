#pragma once
// The parts of the REINS import window that other subsystems build: the import run
// (the button "取込開始"; the window reloads the overwrite rules first), the duplicate-rule
// settings of REINS imports (the duplicate confirmation window in its settings-only
// form) and the overwrite settings window. Each installs its one instance here when it
// is built in; tests install doubles. Without an instance the button does nothing.
//
// The window hands itself over; the run finds the rows, marks and columns of the
// read-row grid (fReinsGet::VsReins) by key and writes its result lines into the
// error-information list (fReinsGet::AddResultItem).

class QWidget;
class fReinsGet;

class IReinsImportRun {
public:
    virtual ~IReinsImportRun() = default;
    // pbDataGet: imports the rows whose 取込 cell is "  ■".
    virtual void DataGet(fReinsGet& window) = 0;

    static IReinsImportRun* instance();
    static void setInstance(IReinsImportRun* run);
};

class IReinsRepeatSettings {
public:
    virtual ~IReinsRepeatSettings() = default;
    // The duplicate confirmation window without an incoming record: Mode 0 (REINS),
    // ReinsArea = the source kind, AppearMode 1, keltoNo empty, then SubLoad.
    virtual void ShowSettings(QWidget* owner, int reinsArea) = 0;

    static IReinsRepeatSettings* instance();
    static void setInstance(IReinsRepeatSettings* settings);
};

class IReinsOverwriteSettings {
public:
    virtual ~IReinsOverwriteSettings() = default;
    // The overwrite settings window of the source kind, modal; returns when it closed.
    virtual void ShowModal(QWidget* owner, int reinsArea) = 0;

    static IReinsOverwriteSettings* instance();
    static void setInstance(IReinsOverwriteSettings* settings);
};
