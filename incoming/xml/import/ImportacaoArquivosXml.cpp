#include "ImportacaoArquivosXml.h"

#include "ConsultaImportacao.h"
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
        r.erro += QStringLiteral("Nota de Entrada %1 %2; o arquivo não foi movido: %3.")
                      .arg(r.nota)
                      .arg(r.retomada ? QStringLiteral("fechada") : QStringLiteral("gerada"))
                      .arg(falha);
    }
}

void ImportaArquivo(TDatabase *database, const ParametrosImportacaoArquivos &p, ResultadoArquivoXml &r)
{
    const QByteArray xml = LeArquivo(r.arquivo);
    IdentificacaoXml id;
    ArvoreXml arvore;  // parsed once: the probe's tree is the one the import reads
    try {
        arvore = LeArvoreXml(xml);
        // A cancellation that came as a file of its own: recorded, so that its document is refused
        // where it is met; the file imports nothing.
        if (EhEventoXml(arvore)) {
            r.leiaute = QStringLiteral("Evento de cancelamento");
            r.evento = true;
            const CancelamentoXml c = RegistraCancelamentoXml(database, p.empresa, arvore);
            r.registrado = true;
            // Recorded by an earlier run: counted as such, not as recorded now; said again only while
            // an invoice of its key is still to be undone.
            r.jaRegistrado = !c.novo;
            if (c.novo || c.nota != 0)
                r.erro = c.mensagem;
            return;
        }
        id = IdentificaXmlFornecedor(arvore);
        r.leiaute = DescricaoLeiaute(id);
        r.forma = FormaDoXml(id);
    } catch (const EXmlFornecedor &e) {
        throw EImportacaoXml(e.Message());
    }
    // An open invoice already written from this file. Only an import of this folder that stopped
    // between writing its invoice and closing it (its mark still on the invoice, and no station
    // importing it now) is completed here; one whose closing failed, or that a clerk reopened,
    // stays as the clerk left it.
    if (const NotaImportadaAbertaXml aberta = NotaImportadaAberta(database, p.empresa, id.chaveAcesso); aberta.nota > 0) {
        // Whatever stops here leaves the invoice open as it was: kept, not refused.
        r.mantidaAberta = true;
        r.notaAberta = aberta.nota;
        if (const QString cancelamento = CancelamentoRegistrado(database, p.empresa, id.chaveAcesso); !cancelamento.isEmpty())
            throw EImportacaoXml(QStringLiteral("Nota de Entrada %1 deste arquivo está aberta e o documento está cancelado (%2): não "
                                                "é fechada; cancele-a em Notas de Entrada.")
                                     .arg(aberta.nota)
                                     .arg(cancelamento));
        if (const QString informado = CancelamentoInformado(database, p.empresa, id.chaveAcesso); !informado.isEmpty())
            throw EImportacaoXml(QStringLiteral("Nota de Entrada %1 deste arquivo está aberta. %2: não é fechada pela importação; "
                                                "confira o cancelamento com a SEFAZ.")
                                     .arg(aberta.nota)
                                     .arg(informado));
        switch (aberta.caso) {
        case NotaImportadaAbertaXml::ComInconsistencias:
            throw EImportacaoXml(QStringLiteral("Nota de Entrada %1 deste arquivo já foi importada e ficou aberta com inconsistências "
                                                "no fechamento: corrija-a e feche-a em Notas de Entrada.")
                                     .arg(aberta.nota));
        case NotaImportadaAbertaXml::Reaberta:
            throw EImportacaoXml(QStringLiteral("Nota de Entrada %1 deste arquivo já foi importada e fechada, e foi reaberta por um "
                                                "usuário: não é fechada pela importação; feche-a em Notas de Entrada.")
                                     .arg(aberta.nota));
        case NotaImportadaAbertaXml::Interrompida:
        case NotaImportadaAbertaXml::Nenhuma:
            break;
        }
        bool livre = false;
        if (ImportacaoEmAndamento(database, id.chaveAcesso, livre))
            throw EImportacaoXml(QStringLiteral("Nota de Entrada %1 deste arquivo está sendo importada em outra estação agora; o "
                                                "arquivo fica onde está.")
                                     .arg(aberta.nota));
        struct Libera {
            TDatabase *db;
            QString chave;
            ~Libera()
            {
                try {
                    LiberaImportacao(db, chave);
                } catch (...) {
                }
            }
        } libera{database, id.chaveAcesso};
        // Read again under the key's lock: the other station may have closed it meanwhile.
        if (const NotaImportadaAbertaXml agora = NotaImportadaAberta(database, p.empresa, id.chaveAcesso);
            agora.nota != aberta.nota || agora.caso != NotaImportadaAbertaXml::Interrompida) {
            r.mantidaAberta = agora.nota == aberta.nota;
            throw EImportacaoXml(QStringLiteral("Nota de Entrada %1 deste arquivo foi fechada por outra estação agora.").arg(aberta.nota));
        }
        r.mantidaAberta = false;
        r.nota = aberta.nota;
        r.retomada = true;
        try {
            notaentrada::TFechamentoNota(database).Fecha(aberta.nota);
            r.fechada = true;
            r.erro = QStringLiteral("Nota de Entrada %1 deste arquivo já estava gravada e aberta (importação interrompida antes do "
                                    "fechamento): fechada agora.")
                         .arg(aberta.nota);
        } catch (const Exception &e) {
            r.erro = QStringLiteral("Nota de Entrada %1 deste arquivo já está gravada e aberta (importação interrompida antes do "
                                    "fechamento) e não pôde ser fechada: %2")
                         .arg(aberta.nota)
                         .arg(e.Message());
        }
        consultas::executa(database, QStringLiteral("UPDATE erp_mat.nota_entrada SET fechamento_importacao = :F WHERE sequencial_nota_entrada = :N"),
                {{QStringLiteral("F"), r.fechada ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("I"))},
                 {QStringLiteral("N"), aberta.nota}});
        if (r.fechada && !p.pastaBackup.isEmpty())
            MoveParaBackup(r, p.pastaBackup);
        return;
    }
    const int categoria = id.tipo == TipoXml::NFe ? p.categoriaNFe : p.categoriaCTe;
    if (categoria <= 0)
        throw EImportacaoXml(QStringLiteral("Categoria de Entrada do %1 deve ser informada.")
                                 .arg(id.tipo == TipoXml::NFe ? QStringLiteral("NF-e") : QStringLiteral("CT-e")));
    TImportacaoXml imp(database);
    imp.Carrega(arvore, p.empresa);
    imp.MapeiaCategoria(categoria, p.entrada);
    r.nota = imp.Importa(p.entrada);
    r.fechada = imp.Fechada;
    if (!imp.Fechada)
        r.erro = QStringLiteral("Nota de Entrada %1 gravada e não fechada: %2").arg(r.nota).arg(imp.ErroFechamento);
    if (!imp.AvisoAutorizacao.isEmpty())
        r.erro = imp.AvisoAutorizacao + (r.erro.isEmpty() ? QString() : u' ' + r.erro);
    if (imp.AssinaturaAceita)
        r.erro = AvisoAssinatura(imp.Assinatura) + (r.erro.isEmpty() ? QString() : u' ' + r.erro);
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

namespace {

// Whether the file is an event (root procEventoNFe, procEventoCTe, evento, eventoCTe): its root
// element as the reader reads it, whatever comes before it. Such files are taken first, so that a
// cancellation is known before its document is met. Only the order depends on it; each file is then
// read for what it is (one that cannot be read is refused then, with its reason).
bool EhArquivoEvento(const QString &caminho)
{
    try {
        return EhEventoXml(LeRaizXml(LeArquivo(caminho)));
    } catch (const Exception &) {
        return false;
    }
}

}  // namespace

QList<ResultadoArquivoXml> ImportaArquivosXml(TDatabase *database, const ParametrosImportacaoArquivos &parametros,
                                              const QStringList &arquivosDados, const ProgressoImportacaoXml &progresso)
{
    QStringList arquivos, documentos;
    for (const QString &a : arquivosDados)
        (EhArquivoEvento(a) ? arquivos : documentos) << a;
    arquivos << documentos;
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

QString LinhaResultadoArquivoXml(const ResultadoArquivoXml &x)
{
    const QString nome = QFileInfo(x.arquivo).fileName();
    if (x.jaRegistrado && x.erro.isEmpty())
        return {};
    // Written by an earlier run, this one only closed it (or tried): its message says which.
    if (x.retomada)
        return QStringLiteral("%1 (%2, %3): %4").arg(nome, x.leiaute, NomeFormaImportacao(x.forma), x.erro);
    if (x.nota > 0)
        return QStringLiteral("%1 (%2, %3): Nota de Entrada %4 gerada.%5")
            .arg(nome, x.leiaute, NomeFormaImportacao(x.forma))
            .arg(x.nota)
            .arg(x.erro.isEmpty() ? QString() : u' ' + x.erro);
    return QStringLiteral("%1%2: %3").arg(nome, x.leiaute.isEmpty() ? QString() : QStringLiteral(" (") + x.leiaute + u')', x.erro);
}

QString ResumoImportacaoArquivos(const QList<ResultadoArquivoXml> &resultados)
{
    int importados = 0, eventos = 0, jaRegistrados = 0, abertas = 0, recusados = 0;
    QStringList linhas;
    for (const ResultadoArquivoXml &r : resultados) {
        if (r.nota > 0)
            ++importados;
        else if (r.mantidaAberta)
            ++abertas;
        else if (r.evento && r.jaRegistrado)
            ++jaRegistrados;
        else if (r.evento && r.registrado)
            ++eventos;
        else
            ++recusados;
        if (!r.erro.isEmpty())
            linhas << QFileInfo(r.arquivo).fileName() + QStringLiteral(": ") + r.erro;
    }
    QString s = QStringLiteral("%1 %2").arg(importados).arg(importados == 1 ? QStringLiteral("arquivo importado")
                                                                            : QStringLiteral("arquivos importados"));
    if (eventos > 0)
        s += QStringLiteral(", %1 %2").arg(eventos).arg(eventos == 1 ? QStringLiteral("evento de cancelamento registrado")
                                                                     : QStringLiteral("eventos de cancelamento registrados"));
    if (jaRegistrados > 0)
        s += QStringLiteral(", %1 %2").arg(jaRegistrados).arg(jaRegistrados == 1 ? QStringLiteral("evento já registrado antes")
                                                                                 : QStringLiteral("eventos já registrados antes"));
    if (abertas > 0)
        s += QStringLiteral(", %1 %2").arg(abertas).arg(abertas == 1 ? QStringLiteral("nota já gravada mantida aberta")
                                                                     : QStringLiteral("notas já gravadas mantidas abertas"));
    s += QStringLiteral(", %1 %2.").arg(recusados).arg(recusados == 1 ? QStringLiteral("recusado") : QStringLiteral("recusados"));
    if (!linhas.isEmpty())
        s += u'\n' + linhas.join(u'\n');
    return s;
}

}  // namespace erp::entrada::xml
