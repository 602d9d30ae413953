#include "ExportacaoXmlNota.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "LeitorXmlFornecedor.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace notaentrada {

using erp::entrada::xml::ConfereFormaChaveAcesso;

ResultadoExportacao ExportaXmlNotas(TDatabase *db, qint64 empresa, const QList<qint64> &notas)
{
    TQuery p;
    p.SetDatabaseName(db->DatabaseName());
    p.SQL.SetText(QStringLiteral(
        "SELECT trim(coalesce(pl.caminho_base, '')) AS caminho_base, e.cnpj FROM erp_fis.empresa e\n"
        "  LEFT JOIN erp_fis.parametro_livros pl ON pl.codigo_empresa = e.codigo_empresa WHERE e.codigo_empresa = :E"));
    p.ParamByName(QStringLiteral("E"))->SetAsLargeInt(empresa);
    p.Open();
    const QString base = p.IsEmpty() ? QString() : p.FieldByName(QStringLiteral("CAMINHO_BASE"))->AsString();
    if (base.isEmpty())
        throw Exception(QStringLiteral("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros "
                                       "Fiscais."));
    // The company's CNPJ without its punctuation: 14 characters, the first twelve digits or capital
    // letters (an alphanumeric CNPJ), the last two digits.
    const QString cnpj =
        p.FieldByName(QStringLiteral("CNPJ"))->AsString().toUpper().remove(QRegularExpression(QStringLiteral("[^0-9A-Z]")));
    static const QRegularExpression cnpj14(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
    const QDir raiz(QDir::cleanPath(QDir(base).absolutePath()));
    ResultadoExportacao r;
    TQuery q;
    q.SetDatabaseName(db->DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "SELECT n.nota_entrada, trim(coalesce(n.chave_acesso, '')) AS chave, n.data_entrada, x.arquivo_xml\n"
        "  FROM erp_mat.nota_entrada n JOIN erp_fis.mde_xmlnfe x ON x.chave = n.chave_acesso\n"
        " WHERE n.sequencial_nota_entrada = :N AND n.codigo_empresa = :E"));
    for (qint64 nota : notas) {
        q.Close();
        q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
        q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(empresa);
        q.Open();
        if (q.IsEmpty())
            continue;
        const QString chave = q.FieldByName(QStringLiteral("CHAVE"))->AsString();
        const QDate entrada = DateTimeToQDate(q.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime());
        if (!ConfereFormaChaveAcesso(chave).isEmpty() || !cnpj14.match(cnpj).hasMatch() || !entrada.isValid()) {
            r.recusadas << q.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString();
            continue;
        }
        const QString pasta = raiz.filePath(cnpj + QLatin1Char('/') + entrada.toString(QStringLiteral("yyyy-MM")));
        // Every part is digits, capital letters, a hyphen or the fixed prefix: the path cannot leave
        // the base folder.
        if (!QDir::cleanPath(pasta).startsWith(raiz.path() + QLatin1Char('/')))
            throw Exception(QStringLiteral("Caminho de exportação inválido: ") + pasta);
        if (!QDir().mkpath(pasta))
            throw Exception(QStringLiteral("Não foi possível criar a pasta ") + pasta);
        const QString arquivo = QDir(pasta).filePath(QStringLiteral("NF") + chave + QStringLiteral(".xml"));
        if (QFileInfo::exists(arquivo)) {
            ++r.existentes;
            continue;
        }
        QSaveFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly))
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + f.errorString());
        f.write(q.FieldByName(QStringLiteral("ARQUIVO_XML"))->AsString().toUtf8());
        if (!f.commit())
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + f.errorString());
        ++r.gravados;
    }
    return r;
}

}  // namespace notaentrada
