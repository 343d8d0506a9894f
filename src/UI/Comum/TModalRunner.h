#pragma once

#include <functional>

class QDialog;

// The one way our modal forms are shown, so that tests can answer them:
// Exec runs the form's own modal loop, unless a script is in place, which
// then acts on the form as a user would (ticks a box, presses a button) and
// gives the answer, without any modal loop.
class TModalRunner {
public:
    using TScript = std::function<int(QDialog &form)>;

    // Shows form modally and answers its result code (what its done() got).
    // While the form is up the application's cursor is the normal one (a
    // busy cursor set by the caller is put back afterwards), so that no
    // question waits under the hourglass.
    static int Exec(QDialog &form);

    // Test seam: while a script is set every Exec hands its form to the
    // script instead of showing it and answers what the script answers; an
    // empty script brings the modal loop back.
    static void SetScript(TScript script);
};
