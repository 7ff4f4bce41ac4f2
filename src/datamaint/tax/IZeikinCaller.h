#pragma once
// A window that opened the parking tax settings and is told when they close.

class IZeikinCaller {
public:
    virtual ~IZeikinCaller() = default;
    virtual void ZeikinFormReturn() = 0;
};
