// The span table of transformed drawing: for every row of the view, the
// smallest and largest x (16.16) at which the outline of a convex shape
// crosses the row's centre. Rows that no edge crosses hold 0x7FFFFFFF and
// 0x80000000 (empty). Coordinates are view coordinates in 16.16.
#pragma once
#include "runtime/J.h"

class rt_image_Scans : public java_lang_Object {
  J_CLASS(rt_image_Scans)
public:
  static constexpr jint emptyMin = 0x7FFFFFFF;
  static constexpr jint emptyMax = jint(0x80000000u);

  jintArray* rowBounds = nullptr;  // two entries per row: min x, max x
  jint rows = 0;
  jint minRow = emptyMin;
  jint maxRow = emptyMax;
  jint minX = emptyMin;
  jint maxX = emptyMax;
  jint startX = 0, startY = 0;
  jint currentX = 0, currentY = 0;

  // Empties the table for a view of `rows` rows.
  void reset(jint rows);
  // Starts the outline at (x, y), rounded to 16.16.
  void moveTo(jdouble x, jdouble y);
  // An edge from the current point by (dx, dy), rounded to 16.16.
  void lineBy(jdouble dx, jdouble dy);
  // An edge in 16.16; the rows whose centre lies between its ends (both
  // included) are widened by its x at that centre.
  void addEdge(jint x0, jint y0, jint x1, jint y1);
  // Whether the outline touches a row and a column centre of a view this wide.
  jboolean coversView(jint width);

  // The first whole pixel whose centre (p + 0.5) is at or right of x (16.16);
  // 0 for positions left of the first centre or too large to round.
  static jint firstCentreAtOrAfter(jint x);
};
