#pragma once

namespace pc {

// Ends the program with run-time error `code` ("Runtime error N." on the console).
[[noreturn]] void RunError(int code);

}  // namespace pc
