#include "Infra/RecusarBancoAusente.h"

#include <algorithm>

#include <QFileInfo>
#include <QStringList>

#include "App/ArquivosDeImagem.h"
#include "App/TConfiguracao.h"
#include "Domain/Model/AppExceptions.h"
#include "Infra/ArquivosDaPasta.h"

namespace {

// The sheets of a new program folder, named by the demonstration rows of a
// new database.
const QStringList kFolhasDeDemonstracao{QStringLiteral("F0136417 - S00001.jpg"),
                                        QStringLiteral("F0011452 - S00001.jpg")};

bool ImagemDeOutraAvaliacao(const QString &nome) {
    const QString imagem = nome.endsWith(kSufixoExcluindo) ? nome.chopped(kSufixoExcluindo.size()) : nome;
    return NomeDeImagemDeFolha(imagem) && !kFolhasDeDemonstracao.contains(imagem);
}

} // namespace

void RecusarBancoAusente(const TConfiguracao &configuracao) {
    if (QFileInfo::exists(configuracao.ArquivoDados))
        return;
    const QStringList arquivos = ArquivosDaPasta(configuracao.DirAvaliacao);
    if (std::none_of(arquivos.cbegin(), arquivos.cend(), ImagemDeOutraAvaliacao))
        return;
    // The program must be open to restore a back-up, and opening it over
    // these images is what is refused: they are moved out first.
    throw EAppBusinessException(
        QStringLiteral(
            "O banco de dados [%1], indicado em DATFile no Wumo.ini, não foi encontrado, e a "
            "pasta de avaliações [%2] contém imagens de avaliações. Para não criar um banco de "
            "dados novo no lugar do seu, o Wumo será fechado. Para continuar:\n"
            "- coloque o banco de dados de volta em [%1] ou corrija DATFile no Wumo.ini;\n"
            "- para restaurar uma cópia de segurança, mova as imagens da pasta de avaliações "
            "para outra pasta, abra o Wumo e restaure a cópia;\n"
            "- para começar do zero, esvazie a pasta de avaliações e abra o Wumo novamente.")
            .arg(configuracao.ArquivoDados, configuracao.DirAvaliacao));
}
