// The edit families' refusals: an operation or check that fails names why in the caller's buffer.
#pragma once

// Writes the reason, formatted and cut to reasonSize bytes, into reason (when it is not null and
// reasonSize > 0) and gives 0, the result of the refused operation.
__attribute__((format(printf, 3, 4))) int Edit_Refuse(char* reason, int reasonSize, const char* format, ...);
