#pragma once

namespace zentaro {

class TList_Proces;

// GetProcessNumber into NumberText of every original, each level's number made once (a long
// chain of levels costs its length, not its square).
void NumberOriginals(TList_Proces& list);

}  // namespace zentaro
