#pragma once
// The shared property search window (fEstSrchEx) as the windows of other folders use it
// when they search properties for themselves (the agent register's property list, the
// fixed-key master's condition, the list printing screen): the values a caller sets before a show method, the two
// show methods they use, and the end of a loaded search when the caller closes.

#include <QString>
#include <array>
#include <QtGlobal>
#include <optional>

class QWidget;
class cGridManager;
class cSQLEstBuilder;

class IEstSrch {
public:
    // The properties set on the shared window before it is shown; TabVisible,
    // CategoryCheck and ControlChanged only when given (MessagePrompt and MessageTitle
    // go with ControlChanged: the caller's question before the window's own kind change
    // empties what the caller holds).
    struct Setup {
        int Syubetu = 0;
        QString SearchFilePath;
        cGridManager* GridManager = nullptr;
        cSQLEstBuilder* SQLBuilder = nullptr;
        std::optional<bool> TabVisible;
        std::optional<bool> CategoryCheck;
        std::optional<bool> ControlChanged;
        QString MessagePrompt;
        QString MessageTitle;
        // The website caller's page file names (FileName1..FileName6, each list joined by
        // commas) and its forced publication; a show without them clears them.
        std::optional<std::array<QString, 6>> FileName;
        std::optional<bool> ForcePublish;
        // An owner search starts from the website's publication conditions (HpCustom).
        std::optional<bool> HpCustom;
    };

    // fEstSrchEx::ShowAgentSearch on the shared window; whether it is visible afterwards.
    static bool ShowAgentSearch(const Setup& setup, QWidget* hWnd, int eAgentType, qint64 nNumber, const QString& sName,
                                int nClass, int eStyle, bool bChange, int sIndex);
    // fEstSrchEx::ShowSearch (the list search) on the shared window.
    static void ShowSearch(const Setup& setup, QWidget* hWnd, int nClass, int eStyle, bool bChange, bool blnToumode);
    // The kind the user chose inside the loaded window (SyubetuChanged), taken once:
    // the mark is cleared; nothing when no window is loaded or the kind was not changed.
    static std::optional<int> TakeChangedSyubetu();
    // fEstSrchEx::ShowOwnerSearch on the shared window.
    static void ShowOwnerSearch(const Setup& setup, QWidget* hWnd, int nIndex, int nClass, int eStyle, bool bChange,
                                bool bAnalysis, bool bTaxMode);
    // fEstSrchEx::ShowSearch in building mode (display style 3, no change flag) for the
    // building register: its unsaved-edits flag and question go with it; closing hands
    // the ticked numbers to the owner's AppendBukken.
    static void ShowBuildingSearch(const Setup& setup, QWidget* hWnd, int nClass, bool controlChanged,
                                   const QString& prompt, const QString& title);
    // True once after the loaded window switched its kind (the report is cleared); the kind.
    static bool TakeSyubetuChange(int& kind);
    // The kind a saved search's statement tests: the first digit after " 種別"; 0 when none.
    static int KindOfQuery(const QString& sql);
    // Closes the loaded window (close), or unloads it (Unload); nothing when none is loaded.
    static void closeLoaded();
    static void unloadLoaded();
    // Unloads the loaded window only when caller opened it (another window's search stays).
    static void unloadLoadedOwnedBy(const QWidget* caller);
    // Whether the loaded window is shown for a caller other than this one.
    static bool shownForAnother(const QWidget* caller);
    // fEstSrchEx::SearchItemsFileFor.
    static QString SearchItemsFileFor(QWidget* caller);
    // fEstSrchEx::DeleteSearchItemsFile for a caller's items file: removes it and the
    // search window's grid file of the user, where they exist.
    static void DeleteSearchItemsFile(const QString& itemsFile);
};
