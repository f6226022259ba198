#pragma once
#include "business/N1.h"

// One component type per business, so that each business object carries a type of its own. They
// add nothing: all behaviour is N1's, and a business is told apart by its `nName` alone. Kept in
// one header because twenty files of one line each would only hide that they are the same.

class N2 : public N1 {
 public:
  N2() : N1() {}
};
class N3 : public N1 {
 public:
  N3() : N1() {}
};
class N4 : public N1 {
 public:
  N4() : N1() {}
};
class N5 : public N1 {
 public:
  N5() : N1() {}
};
class N6 : public N1 {
 public:
  N6() : N1() {}
};
class N7 : public N1 {
 public:
  N7() : N1() {}
};
class N8 : public N1 {
 public:
  N8() : N1() {}
};
class N9 : public N1 {
 public:
  N9() : N1() {}
};
class N10 : public N1 {
 public:
  N10() : N1() {}
};
class N11 : public N1 {
 public:
  N11() : N1() {}
};
class N12 : public N1 {
 public:
  N12() : N1() {}
};
class N13 : public N1 {
 public:
  N13() : N1() {}
};
class N14 : public N1 {
 public:
  N14() : N1() {}
};
class N15 : public N1 {
 public:
  N15() : N1() {}
};
class N16 : public N1 {
 public:
  N16() : N1() {}
};
class N17 : public N1 {
 public:
  N17() : N1() {}
};
class N18 : public N1 {
 public:
  N18() : N1() {}
};
class N19 : public N1 {
 public:
  N19() : N1() {}
};
class N20 : public N1 {
 public:
  N20() : N1() {}
};
class N21 : public N1 {
 public:
  N21() : N1() {}
};
