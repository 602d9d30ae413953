#pragma once
// What the incoming item editor's units share: the guard that counts a step in progress for as long
// as it lives (the pages being arranged while the form is shown or a material is read, a batch
// being posted), so the handlers the step sets off leave their own work undone.

namespace item_entrada {

struct TAjustandoPaginas {
    int &contador;
    explicit TAjustandoPaginas(int &c) : contador(c) { ++contador; }
    ~TAjustandoPaginas() { --contador; }
};

}  // namespace item_entrada
