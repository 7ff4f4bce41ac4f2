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

// screenMode 0 shows an existing scenario, 1 a new one, 2 edits one; categoryId is
// the category preselected for a new scenario.
struct fStpScenSetRequest {
    static constexpr QStringView kWindow = u"fStpScenSet";
    int screenMode = 0;
    QWidget* OwnerHandle = nullptr;
    std::int32_t scenarioId = 0;
    std::int32_t categoryId = 0;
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
    // code 0: closed without saving, 1: saved, 2: go on to the delivery list.
    virtual void ReturnScenarioSet(QWidget* editor, int code) = 0;
};
