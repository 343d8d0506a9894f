#pragma once

#include <cstdint>

#include <QString>
#include <Qt>

#include "Domain/Model/TMyObject.h"

// A drawable element: its drawing attributes are plain stores that mark
// nothing.
class TElementoGrafico : public TMyObject {
public:
    TElementoGrafico() = default;

    int IDObjeto() const { return FIDObjeto; }
    void SetIDObjeto(int value) { FIDObjeto = value; }

    Qt::PenStyle Estilo() const { return FEstilo; }
    void SetEstilo(Qt::PenStyle value) { FEstilo = value; }

    std::uint32_t Cor() const { return FCor; }
    void SetCor(std::uint32_t value) { FCor = value; }

    const QString &Nome() const { return FNome; }
    // Keeps at most the first 30 characters.
    void SetNome(const QString &value);

    int Espessura() const { return FEspessura; }
    void SetEspessura(int value) { FEspessura = value; }

    // The base test, a TElementoGrafico, and equal drawing attributes.
    bool Equals(const TMyObject *value) const override;

private:
    int FIDObjeto = -99;
    Qt::PenStyle FEstilo = Qt::SolidLine;
    std::uint32_t FCor = 0;
    QString FNome;
    int FEspessura = 0;
};
