#pragma once

#include <functional>

// How long a picture waits for motion, delays and springs to come to rest. Run by hand the
// gallery waits as long as each picture asks (up to the --settle limit); the smoke test
// passes --settle 0, since it only checks that every screen renders without a warning.
void setSettleLimit(int milliseconds);
int settleLimit();

// Runs the events for `milliseconds` (no longer than the limit, and at least once), deleting
// what was left for later deletion (screens and rows that went), which processing events
// alone does not do.
void settle(int milliseconds);

// Runs the events until `done` holds; false when it did not within `milliseconds`.
bool waitFor(const std::function<bool()>& done, int milliseconds = 5000);

class QImage;
class QString;

// Writes a picture as PNG with quick compression: the pictures are looked at and compared, not
// kept, and the default compression costs a quarter of a run. False when it cannot be written.
bool savePicture(const QImage& image, const QString& path);
