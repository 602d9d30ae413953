#include "ImportacaoArquivosXml.h"

#include "ImportacaoXml.h"

#include "FechamentoNota.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace erp::entrada::xml {

namespace {

// The file's bytes, never more than one byte over the reader's limit (the reader refuses it then).
QByteArray LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EImportacaoXml(QStringLiteral("Não foi possível abrir o arquivo: %1.").arg(f.errorString()));
    return f.read(LimiteXmlFornecedor + 1);
}

// The imported file into the backup folder: the copy written first, the original removed after; a
// name already there gets "-2", "-3", ... before its extension.
void MoveParaBackup(ResultadoArquivoXml &r, const QString &pasta)
{
    const QFileInfo origem(r.arquivo);
    QString destino = QDir(pasta).filePath(origem.fileName());
    for (int n = 2; QFileInfo::exists(destino); ++n)
        destino = QDir(pasta).filePath(QStringLiteral("%1-%2.%3").arg(origem.completeBaseName()).arg(n).arg(origem.suffix()));
    QString falha;
    if (!QFile::copy(r.arquivo, destino))
        falha = QStringLiteral("não foi possível copiá-lo para %1").arg(pasta);
    else if (!QFile::remove(r.arquivo))
        falha = QStringLiteral("copiado para %1, não foi possível removê-lo da pasta de origem").arg(pasta);
    if (!falha.isEmpty()) {
        if (!r.erro.isEmpty())
            r.erro += u' ';
        r.erro += QStringLiteral("Nota de Entrada %1 gerada; o arquivo não foi movido: %2.").arg(r.nota).arg(falha);
    }
}

void ImportaArquivo(TDatabase *database, const ParametrosImportacaoArquivos &p, ResultadoArquivoXml &r)
{
    const QByteArray xml = LeArquivo(r.arquivo);
    IdentificacaoXml id;
    try {
        id = IdentificaXmlFornecedor(xml);
        r.leiaute = DescricaoLeiaute(id);
        r.forma = FormaDoXml(id);
    } catch (const EXmlFornecedor &e) {
        throw EImportacaoXml(e.Message());
    }
    // An earlier run that wrote this file's invoice and stopped before closing it: the invoice is
    // closed now, and the file taken as imported.
    if (const qint64 aberta = NotaImportadaAberta(database, p.empresa, id.chaveAcesso); aberta > 0) {
        r.nota = aberta;
        try {
            notaentrada::TFechamentoNota(database).Fecha(aberta);
            r.fechada = true;
            r.erro = QStringLiteral("Nota de Entrada %1 deste arquivo já estava gravada e aberta (importação interrompida antes do "
                                    "fechamento): fechada agora.")
                         .arg(aberta);
        } catch (const Exception &e) {
            r.erro = QStringLiteral("Nota de Entrada %1 deste arquivo já está gravada e aberta (importação interrompida antes do "
                                    "fechamento) e não pôde ser fechada: %2")
                         .arg(aberta)
                         .arg(e.Message());
            return;
        }
        if (!p.pastaBackup.isEmpty())
            MoveParaBackup(r, p.pastaBackup);
        return;
    }
    const int categoria = id.tipo == TipoXml::NFe ? p.categoriaNFe : p.categoriaCTe;
    if (categoria <= 0)
        throw EImportacaoXml(QStringLiteral("Categoria de Entrada do %1 deve ser informada.")
                                 .arg(id.tipo == TipoXml::NFe ? QStringLiteral("NF-e") : QStringLiteral("CT-e")));
    TImportacaoXml imp(database);
    imp.Carrega(xml, p.empresa);
    imp.MapeiaCategoria(categoria, p.entrada);
    r.nota = imp.Importa(p.entrada);
    r.fechada = imp.Fechada;
    if (!imp.Fechada)
        r.erro = QStringLiteral("Nota de Entrada %1 gravada e não fechada: %2").arg(r.nota).arg(imp.ErroFechamento);
    if (!p.pastaBackup.isEmpty())
        MoveParaBackup(r, p.pastaBackup);
}

}  // namespace

QStringList ArquivosXmlDaPasta(const QString &pasta)
{
    QDir d(pasta);
    QStringList r;
    const QStringList nomes =
        d.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString &n : nomes)
        r << d.filePath(n);
    return r;
}

QList<ResultadoArquivoXml> ImportaArquivosXml(TDatabase *database, const ParametrosImportacaoArquivos &parametros,
                                              const QStringList &arquivos, const ProgressoImportacaoXml &progresso)
{
    QList<ResultadoArquivoXml> resultados;
    const int total = int(arquivos.size());
    for (int i = 0; i < total; ++i) {
        if (progresso && !progresso(i, total, arquivos[i]))
            break;
        ResultadoArquivoXml r;
        r.arquivo = arquivos[i];
        try {
            ImportaArquivo(database, parametros, r);
        } catch (const Exception &e) {
            r.nota = 0;
            r.erro = e.Message();
        }
        resultados << r;
    }
    if (progresso)
        progresso(int(resultados.size()), total, QString());
    return resultados;
}

QString ResumoImportacaoArquivos(const QList<ResultadoArquivoXml> &resultados)
{
    int importados = 0;
    QStringList recusas;
    for (const ResultadoArquivoXml &r : resultados) {
        if (r.nota > 0)
            ++importados;
        if (!r.erro.isEmpty())
            recusas << QFileInfo(r.arquivo).fileName() + QStringLiteral(": ") + r.erro;
    }
    const int recusados = int(resultados.size()) - importados;
    QString s = QStringLiteral("%1 %2, %3 %4.")
                    .arg(importados)
                    .arg(importados == 1 ? QStringLiteral("arquivo importado") : QStringLiteral("arquivos importados"))
                    .arg(recusados)
                    .arg(recusados == 1 ? QStringLiteral("recusado") : QStringLiteral("recusados"));
    if (!recusas.isEmpty())
        s += u'\n' + recusas.join(u'\n');
    return s;
}

}  // namespace erp::entrada::xml
