#pragma once
// The program's end asks every window before any of them closes. A window whose close
// has a question or a refusal of its own (unsaved input, a password, work still
// running) answers it here; the main menu closes the windows only when all agreed.
// The main menu finds the interface on its top-level windows (dynamic_cast).

class IEndQuery {
public:
    virtual ~IEndQuery() = default;
    // Asks the window's questions of the end. True: the window may close, and its close
    // asks nothing again until EndCancelled. False: it refuses and stays as it is.
    virtual bool QueryEnd() = 0;
    // Another window refused: the window goes on as it was before QueryEnd (an answer
    // the user gave, such as a save, stays done).
    virtual void EndCancelled() {}
};
