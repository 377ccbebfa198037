#pragma once

#include <QString>

// Renders the dashboard in Japanese and in Vietnamese to PNG files in `output`, to see that
// every text comes from its table and that the CJK and Vietnamese letters render; returns
// the number of pictures that failed.
int renderLanguages(const QString& output);
