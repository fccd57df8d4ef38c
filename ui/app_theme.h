// Whether visual styles are on for this program, asked of UxTheme.dll at
// run time: a system without it is simply unthemed.
#pragma once

namespace corvelle {

int app_themed();

}  // namespace corvelle
