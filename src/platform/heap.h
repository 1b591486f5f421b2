// How the program's heap gives memory back.
#pragma once

namespace platform {

// Big blocks (a pasted text and its layout, pictures) get pages of their own that go back to the
// system as soon as they are freed. By default glibc raises its threshold for such blocks to the
// size of each one freed, so that later big blocks come from the heap; the heap cannot give back
// what they leave under smaller blocks that stay, and each 1 MB paste would keep about 36 MB.
void returnBigBlocksAtOnce();

} // namespace platform
