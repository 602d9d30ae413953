#include "AnexosTitulo.h"

#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <vector>

QString NomeAnexoSeguro(const QString &nomeArmazenado)
{
    QString nome = nomeArmazenado;
    const int barra = qMax(nome.lastIndexOf('/'), nome.lastIndexOf('\\'));
    if (barra >= 0)
        nome = nome.mid(barra + 1);
    static const QString especiais = QStringLiteral("<>:\"|?*;&$`'!(){}[]~#%^=,");
    QString limpo;
    for (const QChar c : nome) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || especiais.contains(c))
            limpo += '_';
        else
            limpo += c;
    }
    while (!limpo.isEmpty() && (limpo.front() == '.' || limpo.front().isSpace() || limpo.front() == '-'))
        limpo.remove(0, 1);
    limpo = limpo.trimmed();
    constexpr int maximo = 120;
    if (limpo.size() > maximo) {
        const QString ext = QFileInfo(limpo).suffix().left(10);
        limpo = ext.isEmpty() ? limpo.left(maximo) : limpo.left(maximo - ext.size() - 1) + '.' + ext;
    }
    return limpo.isEmpty() ? QStringLiteral("anexo") : limpo;
}

namespace {
std::vector<std::unique_ptr<QTemporaryDir>> &PastasAnexos()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> pastas;
    return pastas;
}
}  // namespace

QString GravaAnexoTemporario(const QString &nomeArmazenado, const QByteArray &conteudo)
{
    auto pasta = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("erp-anexo-XXXXXX")));
    if (!pasta->isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária do anexo: %1").arg(pasta->errorString()));
    const QString caminho = QDir(pasta->path()).filePath(NomeAnexoSeguro(nomeArmazenado));
    // the base name holds no separator, so the file can only be inside the new folder
    if (QFileInfo(caminho).absolutePath() != QFileInfo(pasta->path()).absoluteFilePath())
        throw Exception(QStringLiteral("Nome de arquivo inválido: %1").arg(nomeArmazenado));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly) || arquivo.write(conteudo) != conteudo.size())
        throw Exception(QStringLiteral("Não foi possível gravar o anexo %1: %2").arg(caminho, arquivo.errorString()));
    arquivo.close();
    arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    PastasAnexos().push_back(std::move(pasta));
    return caminho;
}

QString AbreAnexo(qint64 id, bool daNota)
{
    TQuery q;
    if (daNota)
        q.SQL.SetText(QStringLiteral("SELECT nome_arquivo, arquivo FROM erp_mat.nota_entrada_anexos "
                                     "WHERE id_nota_entrada_anexos = :ID"));
    else
        q.SQL.SetText(QStringLiteral("SELECT nome_arquivo, arquivo FROM erp_fin.titulo_pagar_anexos "
                                     "WHERE id_titulo_pagar_anexos = :ID"));
    q.ParamByName("ID")->SetAsLargeInt(id);
    q.Open();
    if (q.IsEmpty())
        return {};
    const QString caminho = GravaAnexoTemporario(q.FieldByName("NOME_ARQUIVO")->AsString(),
                                                 q.FieldByName("ARQUIVO")->AsBytes());
    AbreArquivo(caminho);
    return caminho;
}
