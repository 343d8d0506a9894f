#pragma once

#include <memory>

#include <QString>

#include "Infra/Repository/TCandidatosDAO.h"

// The candidates whose evaluation has a sheet number, or whose CPF matches a
// text as the name search matches names.
class TFindCandidatosByNumero : public TCandidatosDAO {
public:
    explicit TFindCandidatosByNumero(std::shared_ptr<IConnection> connection);

    int NumeroFolha() const { return FNumeroFolha; }
    void SetNumeroFolha(int value) { FNumeroFolha = value; }
    // The LIKE pattern made of the text set.
    const QString &CPF() const { return FCPF; }
    void SetCPF(const QString &value) { FCPF = PadraoDeBusca(value); }

protected:
    QString GetCondicao() const override;
    void SetParams(SqliteQuery &query) override;

private:
    int FNumeroFolha = 0;
    QString FCPF;
};
