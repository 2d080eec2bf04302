// Double-double arithmetic: a value held as the unevaluated sum hi + lo of two doubles, about 106
// bits, from IEEE additions and multiplications only, which every target rounds alike. The files
// that use it are compiled without contraction into fused multiply-adds, which would change the
// rounding of the error terms. Error bounds are relative, in units of u^2 = 2^-106.
#pragma once

namespace rasterlab::maths {

// |lo| is at most half a unit in the last place of hi.
struct Double2 {
  double hi, lo;
};

[[gnu::always_inline]] inline Double2 two_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// As two_sum, when |a| >= |b| or a is 0.
[[gnu::always_inline]] inline Double2 fast_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a as two halves of 26 bits each, whose products are exact (|a| below 2^996).
[[gnu::always_inline]] inline Double2 split(double a) {
  const double t = 134217729.0 * a;  // 2^27 + 1
  const double hi = t - (t - a);
  return {hi, a - hi};
}

// a * b exactly.
[[gnu::always_inline]] inline Double2 two_product(double a, double b) {
  const double p = a * b;
  const Double2 x = split(a), y = split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// Error below 3 u^2.
[[gnu::always_inline]] inline Double2 add(Double2 a, Double2 b) {
  Double2 s = two_sum(a.hi, b.hi);
  const Double2 t = two_sum(a.lo, b.lo);
  s = fast_two_sum(s.hi, s.lo + t.hi);
  return fast_two_sum(s.hi, s.lo + t.lo);
}

// Error below 7 u^2.
[[gnu::always_inline]] inline Double2 multiply(Double2 a, Double2 b) {
  const Double2 p = two_product(a.hi, b.hi);
  return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// Error below 2 u^2.
[[gnu::always_inline]] inline Double2 multiply(Double2 a, double b) {
  const Double2 p = two_product(a.hi, b);
  return fast_two_sum(p.hi, p.lo + a.lo * b);
}

}  // namespace rasterlab::maths
