#include "matching/window/ISheetConverter.h"

#include <QPointer>
#include <QWidget>

#include "core/shellkt/mShellKt_forms.h"

namespace {

class NoSheetConverter : public ISheetConverter {
public:
    QString ConvJPEG(const SheetConvertRequest&) override { return {}; }
};

std::shared_ptr<ISheetConverter>& converterSlot() {
    static std::shared_ptr<ISheetConverter> slot = std::make_shared<NoSheetConverter>();
    return slot;
}

} // namespace

ISheetConverter& ISheetConverter::current() { return *converterSlot(); }

void ISheetConverter::install(std::shared_ptr<ISheetConverter> converter) {
    converterSlot() = converter ? std::move(converter) : std::make_shared<NoSheetConverter>();
}

void ISheetConverter::UnloadSheetView() {
    QWidget* view = nullptr;
    if (!mShellKt::FindLoadedForm(QStringLiteral("dDrawView"), view))
        return;
    // close() may already destroy the view; the QPointer is then null and the delete does nothing.
    QPointer<QWidget> gone = view;
    view->close();
    delete gone.data();
}
