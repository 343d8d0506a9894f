#pragma once

// The busy cursor over the whole application until the scope ends or
// Restaurar is called.
class TCursorOcupado {
public:
    TCursorOcupado();
    ~TCursorOcupado();
    TCursorOcupado(const TCursorOcupado &) = delete;
    TCursorOcupado &operator=(const TCursorOcupado &) = delete;

    void Restaurar();

private:
    bool FAtivo = true;
};
