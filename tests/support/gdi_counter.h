#pragma once

// Live GDI objects of this process, stock objects not counted; -1 when no
// honest count can be had. Take it before and after a piece of work: the
// two must match when the work releases everything it made.
int CountGdiObjects();
