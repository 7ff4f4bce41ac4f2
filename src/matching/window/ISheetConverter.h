#pragma once
// The property sheet converter as the matching window uses it: the sheet of one
// property composed without being shown and saved as the JPEG of image slot 3 (or a
// PDF beside it). The window reaches the converter through this interface; until a
// converter is installed the stand-in makes nothing and answers an empty path.

#include <QString>
#include <cstdint>
#include <memory>

struct SheetConvertRequest {
    std::int32_t Number = 0;        // property number
    std::int32_t Symbol = 0;        // image-store prefix index
    std::int32_t Class = 0;         // 0 T_取扱物件, other T_不要物件
    QString Edition;                // "C" for the customer matching window
    QString SystemFile, ColorFile, SearchSettingFile;
    QString DeadlineDate;           // "YYYY/MM/DD"
    std::int32_t SheetType = 0;     // 0 standard, 1 the simple layout
    std::int32_t PixelWidth = 0, PixelHeight = 0;
    bool Pdf = false;
    bool Placement = false;
};

class ISheetConverter {
public:
    virtual ~ISheetConverter() = default;
    // The path of the file made ("" when nothing was made).
    virtual QString ConvJPEG(const SheetConvertRequest& request) = 0;

    // The converter in use (the stand-in until one is installed); install(nullptr)
    // restores the stand-in.
    static ISheetConverter& current();
    static void install(std::shared_ptr<ISheetConverter> converter);

    // Unloads the sheet view a conversion leaves loaded (hidden), when it is loaded.
    static void UnloadSheetView();
};
