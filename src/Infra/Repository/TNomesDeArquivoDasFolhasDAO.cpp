#include "Infra/Repository/TNomesDeArquivoDasFolhasDAO.h"

TNomesDeArquivoDasFolhasDAO::TNomesDeArquivoDasFolhasDAO(std::shared_ptr<IConnection> connection)
    : TAbstractDAO(std::move(connection)),
      FTodos(Connection(),
             QStringLiteral("SELECT NomeArquivo FROM FolhaDeTeste WHERE NomeArquivo IS NOT NULL")),
      FContar(
          Connection(),
          QStringLiteral("SELECT COUNT(*) FROM FolhaDeTeste WHERE NomeArquivo = :NomeArquivo")) {
}

QStringList TNomesDeArquivoDasFolhasDAO::Todos() {
    QStringList nomes;
    // Stepping reads one row at a time instead of the whole result.
    FTodos.OpenStepping();
    for (; !FTodos.Eof(); FTodos.Next())
        nomes.append(FTodos.Field(0).AsString());
    FTodos.Close();
    return nomes;
}

int TNomesDeArquivoDasFolhasDAO::Contar(const QString &nomeArquivo) {
    FContar.Param(QStringLiteral("NomeArquivo")).SetString(nomeArquivo);
    FContar.Open();
    // COUNT(*) always yields one row, so field 0 is read without an Eof check; a name with no
    // match gives 0.
    const int quantidade = static_cast<int>(FContar.Field(0).AsInteger());
    FContar.Close();
    return quantidade;
}
