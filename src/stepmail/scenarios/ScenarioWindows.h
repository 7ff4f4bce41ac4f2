#pragma once
// Start values and owner call-backs of the scenario windows: the scenario list
// (fStpScenario) and the scenario and step editor (fStpScenSet). Both open not modal
// through the window registry; when they unload they call their owner back through
// the interface it implements (found on OwnerHandle by dynamic_cast).

#include <QStringView>
#include <cstdint>

class QWidget;

struct fStpScenarioRequest {
    static constexpr QStringView kWindow = u"fStpScenario";
    QWidget* OwnerHandle = nullptr;
};

// screenMode 0 shows an existing scenario, 1 a new one, 2 edits one.
struct fStpScenSetRequest {
    static constexpr QStringView kWindow = u"fStpScenSet";
    int screenMode = 0;
    QWidget* OwnerHandle = nullptr;
    std::int32_t scenarioId = 0;
};

// The category dialog, modal: saved (when set) becomes true when OK stored the changes.
struct fStpCategoryRequest {
    static constexpr QStringView kWindow = u"fStpCategory";
    QWidget* owner = nullptr;
    bool* saved = nullptr;
};

class IScenarioListOwner {
public:
    virtual ~IScenarioListOwner() = default;
    virtual void ReturnScenario(QWidget* list) = 0;
};

class IScenarioSetOwner {
public:
    virtual ~IScenarioSetOwner() = default;
    // code 1: the user saved something, 0 not.
    virtual void ReturnScenarioSet(QWidget* editor, int code) = 0;
};
