#include "AnexosTitulo.h"

#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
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

bool ArquivoExecutavel(const QString &nome)
{
    static const QStringList tipos = {"exe", "com", "bat", "cmd", "lnk", "pif", "scr", "cpl", "msi", "msp", "dll",
                                      "js",  "jse", "vbs", "vbe", "wsf", "wsh", "hta", "ps1", "psm1", "jar", "reg",
                                      "sh",  "app", "url", "inf", "scf", "gadget", "application"};
    const QString nomeArquivo = nome.trimmed().section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    const int ponto = nomeArquivo.lastIndexOf(QLatin1Char('.'));
    return ponto >= 0 && tipos.contains(nomeArquivo.mid(ponto + 1).trimmed().toLower());
}

QString SqlAnexosNotaEntrada()
{
    // The invoice's own files (N) and those of its payable titles (T): its own (unless a cattle
    // settlement pays them), those it has a part of, and those of the settlements that include it.
    static const QString sql = QStringLiteral(
        "SELECT 'N'::varchar AS tipo, 'Nota Entrada'::varchar AS origem, a.descricao, a.nome_arquivo,\n"
        "       a.id_nota_entrada_anexos, a.sequencial_nota_entrada, a.id_nota_entrada_anexos::bigint AS id_anexo,\n"
        "       NULL::bytea AS arquivo\n"
        "  FROM erp_mat.nota_entrada_anexos a WHERE a.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION ALL\n"
        "SELECT 'T', 'Título - ' || t.numero_titulo, ta.descricao, ta.nome_arquivo, NULL::integer, :SEQUENCIAL_NOTA_ENTRADA,\n"
        "       ta.id_titulo_pagar_anexos::bigint, NULL::bytea\n"
        "  FROM erp_fin.titulo_pagar t JOIN erp_fin.titulo_pagar_anexos ta ON ta.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
        " WHERE (t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        "        AND NOT EXISTS (SELECT 1 FROM erp_mat.vencimentos_nota vn WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar)\n"
        "        AND NOT EXISTS (SELECT 1 FROM erp_pec.acerto_forma_pagamento af WHERE af.sequencial_titulo_pagar = t.sequencial_titulo_pagar))\n"
        "    OR EXISTS (SELECT 1 FROM erp_mat.vencimentos_nota vn WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
        "                  AND vn.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA)\n"
        "    OR EXISTS (SELECT 1 FROM erp_pec.acerto_forma_pagamento af\n"
        "                 JOIN erp_pec.acerto ac ON ac.id_acerto = af.id_acerto\n"
        "                 JOIN erp_pec.acerto_nota_fiscal an ON an.id_acerto = ac.id_acerto\n"
        "                WHERE af.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
        "                  AND an.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA)\n"
        " ORDER BY 1, 7");
    return sql;
}
