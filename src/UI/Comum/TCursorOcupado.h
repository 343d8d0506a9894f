#pragma once

// The busy cursor from construction until the scope ends or Restaurar is
// called, so that it is restored also when an exception passes.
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
